#pragma once

#include <string>
#include <string_view>

namespace markup {

// The preview's conversion done the plain way: every rewrite over the whole page, every loop run
// searching the page afresh, no rewrite skipped. Slow on big pages; ConvertPage must give its page byte
// for byte.
std::string ConvertPageStepByStep(std::string page, std::string_view codeCaption,
                                  std::string_view quoteCaption);

} // namespace markup
