#pragma once

#include "engine/core/Event.h"
#include "engine/render/Image.h"
#include "engine/render/RenderStats.h"

class Camera;
class DrawList;
class Texture;

/// Drawing. Without a window, whichever of these first needs a graphics context opens one off screen.
namespace render {

/// Raised each time the screen is drawn: listeners add what goes over the 3D picture, in window pixels.
Event<DrawList&>& OnOverlay();
/// The same, for what goes over the UI too.
Event<DrawList&>& OnDebugOverlay();

/// Draws a camera into its target now, whether it is enabled or not: for thumbnails.
void Draw(const Camera& camera);
/// The pixels of any texture.
Image Read(const Texture& texture);
/// Draws the screen and returns it.
Image Capture();

RenderStats LastFrame();

/// After a scene change: frees the programs and the memory that only the scenes before used.
void ReleaseUnused();

/// For the application. Opening throws when there is no display or no OpenGL ES 3.
void OpenWindow();
void BeginFrame();
void DrawFrame();

}  // namespace render
