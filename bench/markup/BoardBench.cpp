// The live preview and the check before posting against their floors, side by side in one run:
//  - rendering a 10 KB and a 1 MB text for the pane (BBCode through markup::BoardToHtml, Markdown
//    through Qt's Markdown reader, which is md4c) against one md_parse pass of md4c itself over the same
//    bytes, the parser the Markdown side cannot go below;
//  - the check of a 1 MB text against one memchr pass over its bytes.
#include "ForumText.h"

#include "markup/BoardHtml.h"
#include "markup/PostCheck.h"

#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <md4c.h>

#include <cstring>

namespace {

// Markdown as a Discourse reply carries it: emphasis, links, lists, quotes, code.
std::string markdownText(std::size_t size) {
    static constexpr std::array<std::string_view, 10> kPieces = {
        "Bonjour et **bienvenue** sur le forum, ",       "merci de lire *les règles* avant de poster. ",
        "Voir [la FAQ](https://forum.example.org/faq) ", "et ~~l'ancien~~ le nouveau sujet.\n\n",
        "- premier point\n- second point\n\n",           "> merci de rester courtois\n\n",
        "```\nsudo apt install parlokeeper\n```\n\n",    "Un `code` en ligne, ",
        "une image ![](https://example.org/i.png) ",     "et un lien https://example.org/page.\n\n"};
    std::string text;
    std::size_t k = 0;
    while (text.size() < size)
        text += kPieces[k++ % kPieces.size()];
    return text;
}

const std::u16string& bbcode(std::int64_t kilobytes) {
    static const std::u16string small = forumEditorText(10 << 10);
    static const std::u16string large = forumEditorText(1 << 20);
    return kilobytes == 10 ? small : large;
}

const std::string& markdown(std::int64_t kilobytes) {
    static const std::string small = markdownText(10 << 10);
    static const std::string large = markdownText(1 << 20);
    return kilobytes == 10 ? small : large;
}

void Render_BBCode(benchmark::State& state) {
    const std::u16string& text = bbcode(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(markup::BoardToHtml(markup::Dialect::BBcode, text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}

// What the pane does for Markdown: Qt's reader fills a text document.
void Render_Markdown(benchmark::State& state) {
    const QString text = QString::fromStdString(markdown(state.range(0)));
    for (auto _ : state) {
        QTextDocument document;
        document.setMarkdown(text, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                                   QTextDocument::MarkdownNoHTML));
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}

int enterOrLeave(int, void*, void*) {
    return 0;
}
int onText(MD_TEXTTYPE, const MD_CHAR*, MD_SIZE size, void* total) {
    *static_cast<std::size_t*>(total) += size;
    return 0;
}

template <class Bytes> void md4cPass(benchmark::State& state, const Bytes& bytes) {
    MD_PARSER parser{};
    parser.flags = MD_DIALECT_GITHUB | MD_FLAG_NOHTML;
    parser.enter_block = [](MD_BLOCKTYPE, void* d, void* u) { return enterOrLeave(0, d, u); };
    parser.leave_block = [](MD_BLOCKTYPE, void* d, void* u) { return enterOrLeave(0, d, u); };
    parser.enter_span = [](MD_SPANTYPE, void* d, void* u) { return enterOrLeave(0, d, u); };
    parser.leave_span = [](MD_SPANTYPE, void* d, void* u) { return enterOrLeave(0, d, u); };
    parser.text = onText;
    for (auto _ : state) {
        std::size_t total = 0;
        md_parse(bytes.data(), static_cast<MD_SIZE>(bytes.size()), &parser, &total);
        benchmark::DoNotOptimize(total);
    }
}

// md4c's own parser, once over the Markdown text's bytes.
void Floor_Md4cParse_Markdown(benchmark::State& state) {
    md4cPass(state, markdown(state.range(0)));
}

// md4c's own parser, once over the BBCode text's bytes (as UTF-8).
void Floor_Md4cParse_BBCode(benchmark::State& state) {
    const std::u16string& text = bbcode(state.range(0));
    md4cPass(state, QString::fromStdU16String(text).toStdString());
}

void Check_BBCode(benchmark::State& state) {
    const std::u16string& text = bbcode(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(markup::CheckText(markup::Dialect::BBcode, text));
}

void Check_Markdown(benchmark::State& state) {
    const std::u16string text = QString::fromStdString(markdown(state.range(0))).toStdU16String();
    for (auto _ : state)
        benchmark::DoNotOptimize(markup::CheckText(markup::Dialect::Markdown, text));
}

void Floor_MemchrPass(benchmark::State& state) {
    const std::u16string& text = bbcode(state.range(0));
    for (auto _ : state) {
        // A byte the text never holds, so that the pass reads every byte.
        benchmark::DoNotOptimize(std::memchr(text.data(), 1, text.size() * 2));
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Render_BBCode)->Arg(10)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_Md4cParse_BBCode)->Arg(10)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Render_Markdown)->Arg(10)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_Md4cParse_Markdown)->Arg(10)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Check_BBCode)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Check_Markdown)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_MemchrPass)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Text documents need the font database of an application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
