// Parsing of the headless input tokens.
#include "platform/headless/input_tokens.h"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <string_view>

namespace {

// Turns text tokens into queue entries. parse_input_tokens splits each element at white space and
// hands the words to parse_token, which tries wait, then the key names, then the mouse prefixes,
// matching upper and lower case exactly. What follows a mouse prefix goes through parse_position
// and parse_coordinate. A failure travels up as an empty optional until parse_input_tokens turns
// the first one into the error text.
struct KeyToken {
    std::string_view name;
    std::uint32_t key;
};

inline constexpr KeyToken key_tokens[] = {
    {"SPACE", vk_space}, {"TAB", vk_tab},  {"F1", vk_f1},          {"F2", vk_f2},
    {"F3", vk_f3},       {"F4", vk_f4},    {"F5", vk_f5},          {"F6", vk_f6},
    {"F7", vk_f7},       {"F8", vk_f8},    {"F9", vk_f9},          {"ADD", vk_add},
    {"SUBTRACT", vk_subtract},               {"ESC", vk_escape},
};

struct MouseToken {
    std::string_view prefix;
    MessageKind kind;
};

inline constexpr MouseToken mouse_tokens[] = {
    {"down:", MessageKind::left_button_down},
    {"move:", MessageKind::mouse_move},
    {"up:", MessageKind::left_button_up},
};

std::optional<std::int16_t> parse_coordinate(std::string_view text) {
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports a value beyond 16 bits, such as 40000, as an error. The end check refuses
    // left-over characters, as in "12a", where parsing stops at the a.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// A mouse token's "X,Y" part.
std::optional<Message> parse_position(MessageKind kind, std::string_view text) {
    // Only the first comma splits: "1,2,3" leaves "2,3" for Y, which parse_coordinate refuses.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = parse_coordinate(text.substr(0, comma));
    const auto y = parse_coordinate(text.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return Message{.kind = kind, .x = *x, .y = *y};
}

// The entry of one token, or an error text naming it.
std::optional<ScriptedInput> parse_token(std::string_view token) {
    if (token == "wait") {
        // The outer optional is filled and the inner one empty: the token was understood but
        // carries no message, which differs from the nullopt of a bad token.
        return ScriptedInput{};
    }
    for (const KeyToken& k : key_tokens) {
        if (token == k.name) {
            return ScriptedInput{Message{.kind = MessageKind::key_down, .key = k.key}};
        }
    }
    for (const MouseToken& m : mouse_tokens) {
        if (token.starts_with(m.prefix)) {
            if (auto message = parse_position(m.kind, token.substr(m.prefix.size()))) {
                return ScriptedInput{*message};
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

InputParse parse_input_tokens(const std::vector<std::string>& tokens) {
    InputParse result;
    for (const std::string& element : tokens) {
        std::istringstream words(element);
        std::string token;
        while (words >> token) {
            const auto entry = parse_token(token);
            if (!entry) {
                // Entries gathered so far are dropped, so an error comes with an empty input.
                return {{},
                        "bad input token \"" + token +
                            "\": expected SPACE, TAB, F1 to F8, ADD, SUBTRACT, ESC, wait, "
                            "down:X,Y, move:X,Y or up:X,Y with X and Y from -32768 to 32767"};
            }
            result.input.push_back(*entry);
        }
    }
    return result;
}
