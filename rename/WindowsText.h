// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names are UTF-8 bytes inside, on Windows too; the system's calls take and give UTF-16.

#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// The UTF-16 form of a UTF-8 text; empty when the text is empty or not UTF-8, so that a call
// with it fails rather than reaching another name.
std::wstring WideFromUtf8(std::string_view utf8);

// The form of a UTF-8 path that the system's calls take: UTF-16, and from MAX_PATH characters on
// the "\\?\" form; empty when the path is not UTF-8.
std::wstring SystemPath(const std::string& path);

// The UTF-8 form of a UTF-16 text; nullopt when it holds a lone surrogate, which UTF-8 cannot
// carry.
std::optional<std::string> Utf8FromWide(std::wstring_view wide);

}  // namespace varnel
