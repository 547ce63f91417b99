#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace markup {

// The preview's ordered list of rewrites (see ConvertPage), written once over a few primitives that a
// subclass carries out: the quick ones of ConvertPage, or plain whole-page ones that give the same page
// the simple way.
class PageRewriter {
public:
    using MakeReplacement = std::function<std::string(std::string_view)>;

    // `page` is the page before any rewrite; the captions are in page encoding and must outlive run().
    PageRewriter(std::string page, std::string_view codeCaption, std::string_view quoteCaption);
    virtual ~PageRewriter() = default;
    PageRewriter(const PageRewriter&) = delete;
    PageRewriter& operator=(const PageRewriter&) = delete;

    // Applies the whole list and appends kPageTail.
    std::string run() &&;

protected:
    // False only when the page cannot hold `pattern`, letters a to z folded: the rewrite is skipped.
    virtual bool mayContain(std::string_view) { return true; }
    // Told what a rewrite may have brought into the page.
    virtual void noteInserted(std::string_view) {}

    // The loops of RewriteLoop.h, over page_: runLoop as RewriteLoop, runEachTag as RewriteEachTag.
    virtual void runLoop(std::string_view marker, std::string_view endMarker,
                         const MakeReplacement& make) = 0;
    virtual void runEachTag(std::string_view marker, std::string_view endMarker,
                            const MakeReplacement& make) = 0;

    // Each exact `marker` opens its own numbered list: its content up to the next "[/list]" gets `opening`
    // in place of the marker and "</ol>" before that "[/list]"; a marker with no "[/list]" after it, or
    // with nothing before it, is just removed (see OpenNumberedLists).
    virtual void openNumberedLists(std::string_view marker, std::string_view opening) = 0;

    // Two buffers that take turns, so that a rewrite reuses memory instead of faulting in a fresh page.
    std::string page_;
    std::string spare_;

private:
    void all(std::string_view find, std::string_view replaceWith, unsigned options);
    void all(std::string_view find, std::string_view replaceWith);
    struct Rewrite {
        std::string_view find;
        std::string_view replaceWith;
    };
    void all(std::initializer_list<Rewrite> rewrites);
    void loopFirst(std::string_view marker, std::string_view endMarker, const MakeReplacement& make);
    void loopEachTag(std::string_view marker, std::string_view endMarker, const MakeReplacement& make);
    // The steps of run(), in order.
    void inlineTags();
    void colours();
    void blocks();
    void quotesAndLists();
    void linksAndColours();
    void emailLinks();
    void numberedLists();
    void sizes();

    std::string_view code_;
    std::string_view quote_;
};

} // namespace markup
