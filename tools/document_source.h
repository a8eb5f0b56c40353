#pragma once
// What the document builder and the checks of its sources and pages share: the reader of a
// source's first line,  title: "<the title as a JSON string>", and the escaping of the title
// in the page it becomes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/utf8.h"

namespace zorvel {

namespace title_line_detail {

inline std::optional<std::uint32_t> hex4(std::string_view s) {
    if (s.size() < 4) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = s[static_cast<std::size_t>(i)];
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return v;
}

}  // namespace title_line_detail

// The title, or nothing when line 1 is not `title: "..."` with a non-empty JSON string.
inline std::optional<std::string> readTitleLine(std::string_view line) {
    constexpr std::string_view head = "title: \"";
    if (!line.starts_with(head) || line.size() < head.size() + 1 || line.back() != '"')
        return std::nullopt;
    const std::string_view body = line.substr(head.size(), line.size() - head.size() - 1);
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
        if (c == '"') return std::nullopt;  // a bare quote ends the string early
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == body.size()) return std::nullopt;
        switch (body[i]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'u': {
                std::optional<std::uint32_t> cp = title_line_detail::hex4(body.substr(i + 1));
                if (!cp) return std::nullopt;
                i += 4;
                if (*cp >= 0xD800 && *cp < 0xDC00) {
                    if (body.substr(i + 1, 2) != "\\u") return std::nullopt;
                    const std::optional<std::uint32_t> low =
                        title_line_detail::hex4(body.substr(i + 3));
                    if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
                    cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                    i += 6;
                } else if (*cp >= 0xDC00 && *cp <= 0xDFFF) {
                    return std::nullopt;
                }
                // A title becomes a file name: no control characters, escaped or not.
                if (*cp < 0x20 || *cp == 0x7F) return std::nullopt;
                appendUtf8(out, static_cast<char32_t>(*cp));
                break;
            }
            default: return std::nullopt;
        }
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// Text for HTML, where it stands between tags or in a quoted attribute.
inline std::string escapeHtml(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c; break;
        }
    }
    return out;
}

}  // namespace zorvel
