// The scripted input of a headless run: a list of tokens that becomes the message queue before
// the first frame.
//
//   SPACE TAB F1 ... F8 ADD SUBTRACT ESC   a key-down of that key
//   down:X,Y  move:X,Y  up:X,Y             left button down, mouse move, left button up at the
//                                          client position (X, Y), each a signed 16-bit integer
//   wait                                   one loop iteration in which no message is waiting
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

// One queue entry: a message, or an empty entry for "wait".
using ScriptedInput = std::optional<Message>;

struct InputParse {
    std::vector<ScriptedInput> input;
    std::string error;  // empty on success; otherwise names the bad token
};

// Each element holds one or more tokens separated by white space.
InputParse parse_input_tokens(const std::vector<std::string>& tokens);
