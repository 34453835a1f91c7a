// What the main loop shows of one frame: the view in the client area and, in the editor
// layout, the redrawn panel beside it.
#pragma once

class Platform;
struct SceneStore;

// The view's stretch into the client area; in the editor layout the squeezed view, the panel
// redrawn and copied into the lower right corner. The mode name and present() are the caller's.
void present_view(SceneStore& store, Platform& platform);
