/*
 * Builds JSON text by appending to strings. Each field of a Json goes through key(), which writes
 * the comma, the name and the colon before the value is added; text() puts the braces round the
 * result. raw() and array() insert their values unchanged, so callers must pass complete JSON.
 */
#include "web/json.h"

#include <cstdio>

namespace tarvik::web {

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

void Json::key(std::string_view key)
{
    // An empty body means the first field, which takes no comma.
    if (!body_.empty())
        body_ += ',';
    body_ += quoted(key);
    body_ += ':';
}

Json &Json::add(std::string_view k, std::string_view value)
{
    key(k);
    body_ += quoted(value);
    return *this;
}

Json &Json::add(std::string_view k, int value)
{
    key(k);
    body_ += std::to_string(value);
    return *this;
}

Json &Json::add(std::string_view k, bool value)
{
    key(k);
    body_ += value ? "true" : "false";
    return *this;
}

Json &Json::raw(std::string_view k, std::string_view json)
{
    key(k);
    body_ += json;
    return *this;
}

std::string array(const std::vector<std::string> &items)
{
    std::string out = "[";
    for (const std::string &item : items) {
        // Longer than "[" means an item has gone before.
        if (out.size() > 1)
            out += ',';
        out += item;
    }
    return out + "]";
}

std::string stringArray(const std::vector<std::string> &items)
{
    std::vector<std::string> quotedItems;
    quotedItems.reserve(items.size());
    for (const std::string &item : items)
        quotedItems.push_back(quoted(item));
    return array(quotedItems);
}

}  // namespace tarvik::web
