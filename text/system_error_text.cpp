#include "text/system_error_text.h"

#include <QLocale>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace velto {

namespace {

struct ErrorText {
    int error;
    const char* text;
};

// The reasons a save, a listing or an opening can meet (the C library's own Japanese texts).
constexpr ErrorText kJapaneseTexts[] = {
    {EPERM, "操作は許可されていません"},
    {ENOENT, "そのようなファイルやディレクトリはありません"},
    {EIO, "入出力エラーです"},
    {ENXIO, "そのようなデバイスやアドレスはありません"},
    {EBADF, "ファイル記述子が不正です"},
    {ENOMEM, "メモリが足りません"},
    {EACCES, "許可がありません"},
    {EBUSY, "デバイスまたはリソースが使用中です"},
    {EEXIST, "ファイルが存在します"},
    {EXDEV, "別のデバイスとの間のリンクはできません"},
    {ENODEV, "そのようなデバイスはありません"},
    {ENOTDIR, "ディレクトリではありません"},
    {EISDIR, "ディレクトリです"},
    {EINVAL, "引数が不正です"},
    {ENFILE, "システム全体で開いているファイルが多すぎます"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ETXTBSY, "テキストファイルが使用中です"},
    {EFBIG, "ファイルが大きすぎます"},
    {ENOSPC, "デバイスに空き領域がありません"},
    {EROFS, "読み込み専用のファイルシステムです"},
    {EMLINK, "リンクが多すぎます"},
    {ENAMETOOLONG, "ファイル名が長すぎます"},
    {ELOOP, "シンボリックリンクの階層が多すぎます"},
    {EOVERFLOW, "値がデータ型に対して大きすぎます"},
    {ESTALE, "古いファイルハンドルです"},
    {EDQUOT, "ディスク使用量の上限を超えました"},
    {ETIMEDOUT, "接続がタイムアウトしました"},
    {EINTR, "システムコールが中断されました"},
    {EAGAIN, "リソースが一時的に利用できません"},
    // A network share that went away or cannot be reached.
    {ENOTCONN, "通信端点が接続されていません"},
    {ECONNABORTED, "ソフトウェアが接続を中断しました"},
    {ECONNRESET, "接続が相手からリセットされました"},
    {ECONNREFUSED, "接続を拒否されました"},
    {EHOSTDOWN, "ホストが落ちています"},
    {EHOSTUNREACH, "ホストへの経路がありません"},
    {ENETDOWN, "ネットワークが落ちています"},
    {ENETUNREACH, "ネットワークに届きません"},
    {EREMOTEIO, "遠隔I/Oエラーです"},
};

QByteArray UserLocaleName()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QByteArray("ja_JP") : system.name().toLatin1();
}

// The C library's text for the error in the locale, when the locale is installed and the
// library has a translation for it (English needs none).
QString TranslatedText(int error, const QByteArray& localeName)
{
    locale_t locale = nullptr;
    for (const char* codeset : {".UTF-8", ".utf8"}) {
        locale = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, (localeName + codeset).constData(), nullptr);
        if (locale)
            break;
    }
    if (!locale)
        return {};
    const QString translated = QString::fromUtf8(::strerror_l(error, locale));
    ::freelocale(locale);

    locale_t plain = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const QString untranslated = plain ? QString::fromUtf8(::strerror_l(error, plain)) : QString();
    if (plain)
        ::freelocale(plain);
    if (translated == untranslated && !localeName.startsWith("en"))
        return {};
    return translated;
}

}  // namespace

QString JapaneseSystemErrorText(int error)
{
    for (const ErrorText& known : kJapaneseTexts) {
        if (known.error == error)
            return QString::fromUtf8(known.text);
    }
    return QStringLiteral("システムエラーです（番号 %1）").arg(error);
}

QString SystemErrorText(int error, const QByteArray& localeName)
{
    const QString translated = TranslatedText(error, localeName);
    return translated.isEmpty() ? JapaneseSystemErrorText(error) : translated;
}

QString SystemErrorText(int error)
{
    // The user's locale does not change while the program runs.
    static const QByteArray userLocale = UserLocaleName();
    return SystemErrorText(error, userLocale);
}

}  // namespace velto
