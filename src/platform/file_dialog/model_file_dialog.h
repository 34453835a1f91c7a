// The open-file dialog for the model: the desktop's own chooser where one exists.
#pragma once

#include "platform/platform.h"

// Tries, in order, the desktop portal, zenity and kdialog; the first that can be shown
// decides. Choosing a file returns its absolute path and makes its folder the current folder,
// so that exports land beside the model. When none can be shown the result is unavailable and
// its details name each reason and the packages that provide a dialog.
DialogResult open_model_file_dialog();
