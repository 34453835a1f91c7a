// Which window-system events the program sees, and as what.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/platform.h"

// The virtual-key code of a key the program handles; other keys are not delivered.
std::optional<std::uint32_t> virtual_key_for(SDL_Scancode scancode);

// The message for an event of the window with id window_id, or nothing for events the
// program does not handle. Key repeats are delivered like first presses.
std::optional<Message> translate_event(const SDL_Event& event, std::uint32_t window_id);
