#pragma once
// Reading what a document shows: the document itself and the pictures and stylesheets it refers
// to. Only a regular file whose real path (links resolved) lies inside one of the given folders is
// read, never more than a limit, and never in a way that can block the window (a pipe or a device
// is refused before it is read).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>

#include "content/documents.h"

namespace zorvel::view {

// The real path of `path` when it names an existing regular file inside one of `folders` (each
// resolved too), or the reason it does not.
std::variant<QString, DocumentProblem> containedFile(const QString& path,
                                                     const QStringList& folders);

// The bytes of `path` under the same rule, at most `limit` of them.
std::variant<QByteArray, DocumentProblem> readContainedFile(const QString& path,
                                                            const QStringList& folders,
                                                            qint64 limit);

}  // namespace zorvel::view
