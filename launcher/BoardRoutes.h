#pragma once
// The built-in board over HTTP: GET / shows it, POST / takes a message from its own form.
#include <QString>

class BoardStore;
class QHttpServer;

// The form carries formToken back; a post without it did not come from the board's own page
// and is refused.
void addBoardRoutes(QHttpServer& server, BoardStore& store, const QString& formToken);
