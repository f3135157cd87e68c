/*
 * Plays one sound at a time through Qt, or hands the request to an installed hook instead.
 * PlaySound copies the hook under the lock and falls back to Play when there is none. Play keeps
 * the current effect in a static, so a new sound replaces the old one and a stop request can reach
 * it.
 */
#include "win/Sound.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <mutex>

#include "win/Debug.h"

#if CASINO_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace win {
namespace {

// Guards hook only; it is not held while a sound plays or a hook runs.
std::mutex mutex;
SoundHook hook;

#if CASINO_HAVE_MULTIMEDIA
std::unique_ptr<QSoundEffect>& Current() {
    static std::unique_ptr<QSoundEffect> effect;
    return effect;
}
#endif

bool Play(const std::string& path, unsigned flags) {
#if CASINO_HAVE_MULTIMEDIA
    auto& current = Current();
    // An empty path or SND_PURGE means stop, which succeeds even when nothing is playing.
    if (path.empty() || (flags & SND_PURGE)) {
        if (current) current->stop();
        return true;
    }
    if (!QCoreApplication::instance()) return false;
    if (!std::filesystem::is_regular_file(path)) return false;
    if (QMediaDevices::audioOutputs().isEmpty()) return false;
    // This check and those above it come before the stop below, so a refused request leaves the
    // current sound playing.
    if ((flags & SND_NOSTOP) && current && current->isPlaying()) return false;
    if (current) current->stop();
    current = std::make_unique<QSoundEffect>();
    current->setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str())));
    current->setLoopCount((flags & SND_LOOP) ? QSoundEffect::Infinite : 1);
    // The file loads in the background; wait for it so that a bad file fails here.
    QEventLoop wait;
    QObject::connect(current.get(), &QSoundEffect::statusChanged, &wait, &QEventLoop::quit);
    // Bounds the wait to two seconds; a file still loading then counts as failed.
    QTimer::singleShot(2000, &wait, &QEventLoop::quit);
    // The loop runs only if loading is unfinished, as a status change that came earlier would not
    // end it.
    if (current->status() != QSoundEffect::Ready && current->status() != QSoundEffect::Error)
        wait.exec();
    if (current->status() != QSoundEffect::Ready) {
        current.reset();
        return false;
    }
    current->play();
    // A looping sound never ends by itself, so it returns at once even without SND_ASYNC. Other
    // synchronous sounds wait for the end, at most 60 seconds.
    if (!(flags & SND_ASYNC) && !(flags & SND_LOOP)) {
        QEventLoop done;
        QObject::connect(current.get(), &QSoundEffect::playingChanged, &done, &QEventLoop::quit);
        QTimer::singleShot(60000, &done, &QEventLoop::quit);
        if (current->isPlaying()) done.exec();
    }
    return true;
#else
    (void)flags;
    if (path.empty()) return true;
    OutputDebugString("PlaySound: no sound support in this build");
    return false;
#endif
}

}  // namespace

bool PlaySound(std::string_view path, unsigned flags) {
    SoundHook h;
    {
        std::lock_guard<std::mutex> lock(mutex);
        h = hook;
    }
    // The hook runs on a copy with the lock released, so it may call SetSoundHook itself without
    // deadlock.
    if (h) return h(std::string(path), flags);
    return Play(std::string(path), flags);
}

// Returns the hook that was installed before, so a caller can put it back; an empty one restores
// real playback.
SoundHook SetSoundHook(SoundHook h) {
    std::lock_guard<std::mutex> lock(mutex);
    std::swap(hook, h);
    return h;
}

}  // namespace win
