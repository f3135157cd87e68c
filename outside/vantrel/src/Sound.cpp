/*
 * Keeps sounds under slot numbers and writes each load, volume, play, stretch and stop request to
 * a log before acting on it. Load fills a slot; the later calls look it up by number and go no
 * further than the log when it is empty. A slot gets a player only if the build has multimedia and
 * device_ is true at the moment of Load, so Record has to be settled before the sounds are loaded.
 * Without a player Playing answers false.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>

#include "win/Debug.h"

#ifdef VANTREL_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#endif

namespace vantrel {

struct SoundBank::Slot {
    std::filesystem::path file;
    int volume = 100;
#ifdef VANTREL_HAVE_MULTIMEDIA
    std::unique_ptr<QMediaPlayer> player;
    std::unique_ptr<QAudioOutput> output;
    // Position in milliseconds where a stretch ends; -1 lets the sound run to its own end.
    qint64 stopAt = -1;
#endif
};

SoundBank::SoundBank(bool record) {
    Record(record);
}

void SoundBank::Record(bool record) {
    record_ = record;
    device_ = false;
#ifdef VANTREL_HAVE_MULTIMEDIA
    device_ = !record_ && !QMediaDevices::audioOutputs().isEmpty();
#endif
}

SoundBank::~SoundBank() = default;

SoundBank::Slot* SoundBank::Find(int slot) {
    auto it = slots_.find(slot);
    return it == slots_.end() ? nullptr : it->second.get();
}

bool SoundBank::Load(int slot, const std::filesystem::path& file) {
    log_.push_back({"load", slot, file.filename().string(), 0});
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        win::OutputDebugString("Vantrel: sound " + file.string() + " is not exists");
        // A failed load also empties the slot, so the sound that was there before can no longer be
        // played by mistake.
        slots_.erase(slot);
        return false;
    }
    auto s = std::make_unique<Slot>();
    s->file = file;
#ifdef VANTREL_HAVE_MULTIMEDIA
    if (device_) {
        s->player = std::make_unique<QMediaPlayer>();
        s->output = std::make_unique<QAudioOutput>();
        s->player->setAudioOutput(s->output.get());
        s->player->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        // The slot sits on the heap, so this pointer stays good when s moves into the map below.
        // The same slot owns the player that raises the signal.
        Slot* raw = s.get();
        QObject::connect(s->player.get(), &QMediaPlayer::positionChanged, [raw](qint64 pos) {
            if (raw->stopAt >= 0 && pos >= raw->stopAt) {
                // Cleared before stop(), so a position reported while stopping does not stop the
                // player a second time.
                raw->stopAt = -1;
                raw->player->stop();
            }
        });
    }
#endif
    slots_[slot] = std::move(s);
    return true;
}

void SoundBank::Volume(int slot, int volume) {
    log_.push_back({"volume", slot, {}, volume});
    Slot* s = Find(slot);
    if (!s) return;
    // The log keeps the value asked for, the slot the limited one: 130 is logged as 130 and played
    // at 100, which is 1.0 for Qt.
    s->volume = std::clamp(volume, 0, 100);
#ifdef VANTREL_HAVE_MULTIMEDIA
    if (s->output) s->output->setVolume(float(s->volume) / 100.0f);
#endif
}

void SoundBank::Play(int slot, bool loop) {
    log_.push_back({loop ? "loop" : "play", slot, {}, 0});
#ifdef VANTREL_HAVE_MULTIMEDIA
    if (Slot* s = Find(slot); s && s->player) {
        // Drops the end mark of an earlier stretch, which would otherwise cut this full play
        // short.
        s->stopAt = -1;
        s->player->setLoops(loop ? QMediaPlayer::Infinite : 1);
        s->player->setPosition(0);
        s->player->play();
    }
#endif
}

void SoundBank::PlayStretch(int slot, float from, float to) {
    // Seconds are logged as rounded milliseconds: 1.5 becomes 1500.
    log_.push_back(
        {"stretch", slot, {}, int(std::lround(from * 1000)), int(std::lround(to * 1000))});
#ifdef VANTREL_HAVE_MULTIMEDIA
    if (Slot* s = Find(slot); s && s->player && to > from) {
        s->player->setLoops(1);
        s->player->setPosition(qint64(from * 1000));
        s->stopAt = qint64(to * 1000);
        s->player->play();
    }
#endif
}

void SoundBank::Stop(int slot) {
    log_.push_back({"stop", slot, {}, 0});
#ifdef VANTREL_HAVE_MULTIMEDIA
    if (Slot* s = Find(slot); s && s->player) s->player->stop();
#endif
}

bool SoundBank::Playing(int slot) {
#ifdef VANTREL_HAVE_MULTIMEDIA
    if (Slot* s = Find(slot); s && s->player)
        return s->player->playbackState() == QMediaPlayer::PlayingState;
#endif
    (void)slot;
    return false;
}

}  // namespace vantrel
