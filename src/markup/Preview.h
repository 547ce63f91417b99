#pragma once

#include <string>
#include <string_view>

namespace markup {

// The preview turns the editor's text into an XHTML page ("test.html") by a fixed, ordered list of
// textual rewrites that map BBCode and the tags of every markup dialect to HTML. The page is single-byte
// text (Windows-1252, see EncodePageText). The dialect chosen in the toolbar plays no part.

inline constexpr std::string_view kPreviewFileName = "test.html";

// Written before the editor's text. Holds no line break and no "[".
inline constexpr std::string_view kPageHead =
    "  <!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">"
    "<head> <meta content=\"text/html; charset=ISO-8859-1\" http-equiv=\"content-type\" />"
    "<style type=\"text/css\">  body{font-family: Verdana, Arial, Helvetica, sans-serif;\tfont-size: 12px; };"
    "</style> <title>Parlokeeper</title></head><body>";

inline constexpr std::string_view kPageTail = "</body></html>";

// Heading bar and frame opened for a code box ([code], [cpp], [php]) and a quotation.
std::string CodeHead(std::string_view caption);
std::string QuoteHead(std::string_view caption);

// The page before any rewrite: head, the editor's text in page encoding, one CR LF. A line feed that no
// carriage return precedes counts as a line end too (editor text from Qt may use bare LF).
std::string PageFromEditor(std::u16string_view editorText);

// Applies the rewrite list to `page` (head included) and appends kPageTail. The captions are the current
// captions of the toolbar buttons `Code` and `Quote`, already in page encoding. Cannot fail: tags that no
// rewrite handles stay as typed.
std::string ConvertPage(std::string page, std::string_view codeCaption, std::string_view quoteCaption);

// The whole preview as a pure function: the bytes of test.html for this editor text and these captions.
std::string RenderPreview(std::u16string_view editorText, std::u16string_view codeCaption,
                          std::u16string_view quoteCaption);

} // namespace markup
