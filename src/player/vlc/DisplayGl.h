#pragma once

#include <QString>

// Who draws OpenGL for the application's display: a GPU, or the CPU (Mesa's llvmpipe,
// softpipe or swrast, as in virtual machines, remote desktops and Xvfb). Needs the
// application object.
namespace DisplayGl {

// GL_RENDERER of an offscreen context on the display ("llvmpipe (LLVM 15.0.6, 256 bits)");
// empty when no context can be made.
QString rendererName();

// Whether the renderer of that name draws on the CPU.
bool softwareRenderer(const QString& renderer);

// Whether the machine has a GPU device for GL to draw with (/dev/dri, /dev/nvidia*, WSL's
// /dev/dxg).
bool gpuDevicePresent();

// Without a GPU device GL is drawn in software, and no GL driver is loaded to ask; otherwise
// the renderer's name tells. A display with no GL at all counts as software.
bool drawnInSoftware();

} // namespace DisplayGl
