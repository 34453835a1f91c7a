// Giving a complete file a name that nothing else has, so that two programs never write one
// file and nothing is written through a symbolic link.
#pragma once

#include <string>

enum class NewName { given, taken, failed };

// Moves the file at from under the name to, only when nothing at all is at to: no file, no
// folder, no symbolic link (not even one that leads nowhere). Nothing at to is replaced or
// followed; taken when something is there, failed with the reason in error otherwise.
NewName give_new_name(const std::string& from, const std::string& to, std::string& error);
