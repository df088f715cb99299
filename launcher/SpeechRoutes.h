#pragma once
// The built-in speech service: GET /text2audio with the query of the online service answers a
// WAV of the text ("lan=zh" Mandarin, otherwise English; "vol" 0 ... 15). A request whose "tok"
// is not the given token is refused (an empty token refuses every request), and so is one that
// does not name the service by its own address.
#include <QString>

class QHttpServer;

namespace tavimo::launcher {

class ServedAddress;

void addSpeechRoutes(QHttpServer& server, const QString& token, const ServedAddress& address);

// The service's volume scale (0 ... 15, 5 when missing or not a number) on 0 ... 100.
int speechVolume(const QString& vol);

// The longest text the service speaks, in characters.
inline constexpr int MaxSpokenText = 1024;

}  // namespace tavimo::launcher
