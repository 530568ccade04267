#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <vector>

// Hands things over to the desktop: a URI (tel:, mailto:, http:) to the
// program the user has set up for its scheme, or a program started with an
// argument list. No value ever passes through a shell.
class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;

    // Whether the desktop names a program for URIs of this scheme.
    virtual bool hasHandler(const QString &scheme) = 0;
    // Hands the URI over; false when it could not be handed over.
    virtual bool openUri(const QUrl &uri) = 0;
    // Starts the program detached, each argument as it stands; false when it
    // did not start. An empty working directory keeps the current one.
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory = {}) = 0;
};

// The Linux desktop: xdg-mime tells the handlers, xdg-open opens URIs (as
// QDesktopServices does on X11 and Wayland desktops without a portal).
class SystemDesktopLauncher : public DesktopLauncher {
public:
    bool hasHandler(const QString &scheme) override;
    bool openUri(const QUrl &uri) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDirectory = {}) override;
};

// Test double: records what was handed over and answers as told.
class RecordingDesktopLauncher : public DesktopLauncher {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };

    bool hasHandler(const QString &scheme) override { return !missingSchemes.contains(scheme); }
    bool openUri(const QUrl &uri) override
    {
        uris.push_back(uri);
        return opens;
    }
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDirectory = {}) override
    {
        starts.push_back({program, arguments, workingDirectory});
        return startsProgram;
    }

    QStringList missingSchemes; // schemes without a program
    bool opens = true;
    bool startsProgram = true;
    std::vector<QUrl> uris;
    std::vector<Start> starts;
};
