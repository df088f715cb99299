#pragma once
// The built-in board over HTTP: GET / shows it, POST / takes a message from its own form.
#include <QString>

class QHttpServer;

namespace tavimo::launcher {

class BoardStore;
class ServedAddress;

// The form carries formToken back; a post without it did not come from the board's own page
// and is refused. Requests that do not name the service by its own address are refused too.
void addBoardRoutes(QHttpServer& server, BoardStore& store, const QString& formToken,
                    const ServedAddress& address);

}  // namespace tavimo::launcher
