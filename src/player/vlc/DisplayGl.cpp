/*
 * Decides whether OpenGL for the display is drawn on the CPU. It first looks for GPU device nodes,
 * then names the renderer of a throwaway offscreen context and matches that name against known
 * software renderers.
 */
#include "player/vlc/DisplayGl.h"

#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>

namespace DisplayGl {

QString rendererName()
{
    // The surface must be created before the context can be made current on it.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    // glGetString returns null on failure, which becomes an empty name.
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = QString::fromUtf8(name ? name : "");
    // Released before the context and surface go out of scope.
    context.doneCurrent();
    return renderer;
}

bool softwareRenderer(const QString& renderer)
{
    // Mesa's (zink over lavapipe names llvmpipe too), and Windows' own.
    static const QStringList software{QStringLiteral("llvmpipe"),
                                      QStringLiteral("softpipe"),
                                      QStringLiteral("swrast"),
                                      QStringLiteral("software rasterizer"),
                                      QStringLiteral("basic render driver"),
                                      QStringLiteral("gdi generic")};
    // A case-insensitive substring match, so "llvmpipe (LLVM 15.0.6, 256 bits)" matches llvmpipe.
    return std::any_of(software.begin(), software.end(), [&renderer](const QString& name) {
        return renderer.contains(name, Qt::CaseInsensitive);
    });
}

bool gpuDevicePresent()
{
    const QDir dri(QStringLiteral("/dev/dri"));
    const QDir dev(QStringLiteral("/dev"));
    // QDir::System is needed because device nodes are neither files nor directories to QDir's
    // filters.
    return !dri.entryList({QStringLiteral("card*"), QStringLiteral("renderD*")}, QDir::System)
                .isEmpty() ||
           !dev.entryList({QStringLiteral("nvidia*"), QStringLiteral("dxg")}, QDir::System)
                .isEmpty();
}

bool drawnInSoftware()
{
    // Checked first, so no GL context is ever created on a machine without a GPU device.
    if (!gpuDevicePresent())
        return true;
    const QString renderer = rendererName();
    // An empty name means no context could be made, which counts as software.
    return renderer.isEmpty() || softwareRenderer(renderer);
}

} // namespace DisplayGl
