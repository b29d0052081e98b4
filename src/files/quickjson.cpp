// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/quickjson.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace kelvane {

namespace {

using Json = nlohmann::ordered_json;

class QuickReader {
public:
    explicit QuickReader(std::string_view text)
        : m_at(text.data()), m_end(text.data() + text.size())
    {
    }

    bool document(Json &root)
    {
        skipBlanks();
        if (!value(root))
            return false;
        skipBlanks();
        return m_at == m_end;
    }

private:
    void skipBlanks()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\t' || *m_at == '\r'))
            ++m_at;
    }

    bool value(Json &into)
    {
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '{':
            return object(into);
        case '[':
            return array(into);
        case '"': {
            std::string_view s;
            if (!string(s))
                return false;
            into = std::string(s);
            return true;
        }
        case 't':
            return literal("true", into, true);
        case 'f':
            return literal("false", into, false);
        case 'n':
            return literal("null", into, nullptr);
        default:
            return number(into);
        }
    }

    template <typename T> bool literal(std::string_view word, Json &into, T value)
    {
        if (static_cast<std::size_t>(m_end - m_at) < word.size() ||
            std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        into = value;
        return true;
    }

    // The bytes after a lead byte c of a UTF-8 character, checked as the
    // library checks them (no overlong forms, no surrogates, nothing beyond
    // U+10FFFF); false for a character that is not well formed.
    bool character(unsigned char c)
    {
        const auto in = [&](int k, unsigned char low, unsigned char high) {
            if (m_end - m_at <= k)
                return false;
            const auto b = static_cast<unsigned char>(m_at[k]);
            return b >= low && b <= high;
        };
        int length = 0;
        bool good = false;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            good = in(1, 0x80, 0xBF);
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            const unsigned char low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
            good = in(1, low, high) && in(2, 0x80, 0xBF);
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
            good = in(1, low, high) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF);
        }
        if (good)
            m_at += length;
        return good;
    }

    // A string without escapes, of printable characters in well-formed
    // UTF-8; anything else is left to the library, which reads escapes and
    // names the faults.
    bool string(std::string_view &into)
    {
        const char *start = ++m_at;
        while (m_at < m_end) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                into = std::string_view(start, static_cast<std::size_t>(m_at - start));
                ++m_at;
                return true;
            }
            if (c == '\\' || c < 0x20)
                return false;
            if (c < 0x80)
                ++m_at;
            else if (!character(c))
                return false;
        }
        return false;
    }

    // JSON's grammar for a number, then the value as the library keeps it:
    // a whole number without sign as unsigned, with a sign as signed, one
    // too large for 64 bits or with a fraction or exponent as a double.
    bool number(Json &into)
    {
        const char *start = m_at;
        const char *p = m_at;
        const bool negative = p < m_end && *p == '-';
        if (negative)
            ++p;
        const auto digit = [&](const char *q) { return q < m_end && *q >= '0' && *q <= '9'; };
        if (!digit(p))
            return false;
        if (*p == '0')
            ++p;
        else
            while (digit(p))
                ++p;
        bool whole = true;
        if (p < m_end && *p == '.') {
            whole = false;
            ++p;
            if (!digit(p))
                return false;
            while (digit(p))
                ++p;
        }
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            whole = false;
            ++p;
            if (p < m_end && (*p == '+' || *p == '-'))
                ++p;
            if (!digit(p))
                return false;
            while (digit(p))
                ++p;
        }
        m_at = p;
        if (whole) {
            if (negative) {
                std::int64_t n = 0;
                const auto [end, error] = std::from_chars(start, p, n);
                if (error == std::errc() && end == p) {
                    into = n;
                    return true;
                }
            } else {
                std::uint64_t n = 0;
                const auto [end, error] = std::from_chars(start, p, n);
                if (error == std::errc() && end == p) {
                    into = n;
                    return true;
                }
            }
        }
        double d = 0.0;
        const auto [end, error] = std::from_chars(start, p, d);
        // Out of a double's range: the library names the fault.
        if (error != std::errc() || end != p)
            return false;
        into = d;
        return true;
    }

    bool object(Json &into)
    {
        into = Json::object();
        ++m_at;
        skipBlanks();
        if (m_at < m_end && *m_at == '}') {
            ++m_at;
            return true;
        }
        for (;;) {
            skipBlanks();
            std::string_view key;
            if (m_at == m_end || *m_at != '"' || !string(key))
                return false;
            skipBlanks();
            if (m_at == m_end || *m_at != ':')
                return false;
            ++m_at;
            skipBlanks();
            // A key given twice keeps its first place and its last value,
            // as the library's parser does.
            Json &slot = into[std::string(key)];
            if (!value(slot))
                return false;
            skipBlanks();
            if (m_at == m_end)
                return false;
            if (*m_at == '}') {
                ++m_at;
                return true;
            }
            if (*m_at != ',')
                return false;
            ++m_at;
        }
    }

    bool array(Json &into)
    {
        into = Json::array();
        ++m_at;
        skipBlanks();
        if (m_at < m_end && *m_at == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            skipBlanks();
            into.push_back(Json());
            if (!value(into.back()))
                return false;
            skipBlanks();
            if (m_at == m_end)
                return false;
            if (*m_at == ']') {
                ++m_at;
                return true;
            }
            if (*m_at != ',')
                return false;
            ++m_at;
        }
    }

    const char *m_at;
    const char *m_end;
};

}  // namespace

bool quickJson(std::string_view text, Json &root)
{
    return QuickReader(text).document(root);
}

}  // namespace kelvane
