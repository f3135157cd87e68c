/*
 * Decides which addresses a panel may open, makes the process settings the browser engine needs,
 * and implements the recording panel, which applies the same address check.
 */
#include "web/WebPanel.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cctype>
#include <cstdlib>

namespace web {

bool IsAllowedUrl(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    // The cast matters because tolower is undefined for negative char values; "HTTPS" becomes
    // "https".
    for (char c : url.substr(0, colon)) scheme += char(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "file";
}

void PrepareApplication() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void PrepareEngine() {
    // Chromium refuses to start its sandbox as root; everyone else keeps it.
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
}

bool RecordingWebPanel::Navigate(std::string_view url) {
    // Recorded before the check, so refused addresses are listed too.
    asked.emplace_back(url);
    if (!IsAllowedUrl(url)) return false;
    navigated.emplace_back(url);
    return true;
}

}  // namespace web
