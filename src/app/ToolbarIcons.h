#pragma once

#include <QIcon>

// The toolbar's pictures, drawn at run time so that they look the same under every style.
namespace ToolbarIcons {
QIcon open();
QIcon play();
QIcon pause();
QIcon stop();
QIcon back();
QIcon skip();
QIcon jump();
QIcon faster();
QIcon mute(); // speaker; with a cross while down, lighter while hovered
QIcon trash();
QIcon rename();
QIcon exit(); // lighter while hovered
QIcon application();
} // namespace ToolbarIcons
