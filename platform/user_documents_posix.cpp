#include "platform/user_documents.h"

#include <QDir>

QString UserDocumentsFolder()
{
    return QDir::homePath();
}
