#pragma once
// A small JSON writer: the page's script reads what the board says as JSON, so that
// one call carries a whole change or window.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::web {

// `text` as a JSON string, quotes included; control characters escaped.
std::string quoted(std::string_view text);

// An object built field by field: Json().add("x", 1).add("name", "Form1").text().
class Json {
public:
    Json &add(std::string_view key, std::string_view value);
    Json &add(std::string_view key, const char *value) { return add(key, std::string_view(value)); }
    Json &add(std::string_view key, const std::string &value) { return add(key, std::string_view(value)); }
    Json &add(std::string_view key, int value);
    Json &add(std::string_view key, bool value);
    // A value written already: an object, an array.
    Json &raw(std::string_view key, std::string_view json);
    std::string text() const { return "{" + body_ + "}"; }

private:
    void key(std::string_view key);
    std::string body_;
};

// A JSON array of values written already.
std::string array(const std::vector<std::string> &items);
std::string stringArray(const std::vector<std::string> &items);

}  // namespace tarvik::web
