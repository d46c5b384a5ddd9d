#include "app/user_folder.h"

#include "common/app_error.h"
#include "common/file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The same settings as the demo folder of run.sh: one copy sees the whole
// road of a bit through its own port.
constexpr std::string_view kNetCfg = "Host=localhost\r\nHostPort=7705\r\nServerPort=7705\r\n";

QString ReadMeText(const QString& typedFolder, const QString& guidePath)
{
    return QCoreApplication::translate("UserFolder",
        "Папка Streamlab\n"
        "===============\n"
        "\n"
        "Эту папку создала программа «Метод потоковой шифрации» при первом запуске\n"
        "из меню. Программа читает здесь два файла: net.cfg (сеть) и login.psw\n"
        "(пользователи). Больше программа в эту папку сама ничего не кладёт.\n"
        "\n"
        "Пользователи\n"
        "------------\n"
        "Войти может только пользователь из login.psw. Первого пользователя\n"
        "добавьте в терминале:\n"
        "\n"
        "    cd %2\n"
        "    streamlab-passwd ИМЯ\n"
        "\n"
        "Пароль спрашивается дважды и не отображается. Так же добавляются другие\n"
        "пользователи; для существующего имени пароль заменяется. После входа\n"
        "список правится в программе: «Сервис» → «Регистрация пользователей».\n"
        "\n"
        "Одна машина\n"
        "-----------\n"
        "Сейчас net.cfg настроен так, что программа шлёт данные сама себе:\n"
        "\n"
        "    Host=localhost\n"
        "    HostPort=7705\n"
        "    ServerPort=7705\n"
        "\n"
        "Две машины\n"
        "----------\n"
        "Чтобы связаться со второй машиной, запишите в Host её имя или IPv4-адрес\n"
        "(например Host=192.168.1.12), в HostPort — порт программы на ней, а в\n"
        "ServerPort — порт этой машины. На второй машине Host указывает на первую.\n"
        "Изменить это можно в программе («Сервис» → «Сеть») или в самом net.cfg\n"
        "(программа должна быть закрыта). Брандмауэр обеих машин должен пропускать\n"
        "UDP на ServerPort.\n"
        "\n"
        "Подробное руководство: %1\n")
        .arg(guidePath, typedFolder);
}

} // namespace

// Only builds the path and does not touch the disk: "/home/u" gives "/home/u/Streamlab".
QString UserFolderPath(const QString& home)
{
    return QDir(home).filePath(QStringLiteral("Streamlab"));
}

QString TypedUserFolder(const QString& home)
{
    if (home == QDir::homePath())
        return QStringLiteral("~/Streamlab");
    const QString native = QDir::toNativeSeparators(UserFolderPath(home));
    return native.contains(u' ') ? u'"' + native + u'"' : native;
}

QString PrepareUserFolder(const QString& home, const QString& guidePath)
{
    const QString folder = UserFolderPath(home);
    if (QFileInfo::exists(folder))
        return folder;
    // Filled aside and renamed into place, so that a start that fails half
    // way never leaves a folder without its net.cfg for the next start.
    QTemporaryDir draft(QDir(home).filePath(QStringLiteral(".Streamlab-XXXXXX")));
    if (!draft.isValid())
        throw TAppError(QStringLiteral("Cannot create folder \"%1\". %2")
                            .arg(QDir::toNativeSeparators(folder), draft.errorString()));
    WriteFileAtomic(draft.filePath(QStringLiteral("net.cfg")), kNetCfg);
    WriteFileAtomic(draft.filePath(QCoreApplication::translate("UserFolder", "ПРОЧТИ.txt")),
        ReadMeText(TypedUserFolder(home), guidePath).toStdString());
    if (QDir().rename(draft.path(), folder))
        draft.setAutoRemove(false);
    else if (!QFileInfo(folder).isDir()) // not made by a start at the same moment either
        throw TAppError(QStringLiteral("Cannot create folder \"%1\".").arg(QDir::toNativeSeparators(folder)));
    return folder;
}
