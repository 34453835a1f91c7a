// The desktop's own file chooser through the XDG desktop portal on the session bus
// (org.freedesktop.portal.FileChooser.OpenFile), which shows the GTK, KDE or other dialog of the
// running desktop.
#pragma once

#include "platform/platform.h"

// Waits until the user has answered. Gives unavailable with the reason when there is no session
// bus, no portal, no file chooser behind it, or the answer is not a local file.
DialogResult choose_with_portal();
