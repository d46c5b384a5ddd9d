#include "platform/user_documents.h"

#include <QDir>
#include <QStandardPaths>

QString UserDocumentsFolder()
{
    // The known folder, wherever the user or a domain moved it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}
