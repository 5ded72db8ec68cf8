/*
 * Turns the command line of the batch program into one BatchArguments value: an action, and a
 * request with the folder, the files and the column options. ParseBatchArguments walks the
 * arguments once and hands option values to the Read functions, which return nothing on success
 * and a message for the user on failure. The first problem ends the walk with a usage error, just
 * as --help and --version end it with their own action. Checks that involve several options wait
 * until the walk is over, because options may come in any order.
 */
#include "tools/batch_arguments.h"

#include "options/columns.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace velto {

namespace {

// The columns named in a --columns list, by their catalogue names, or the reason the list
// cannot be used.
std::optional<QString> ReadColumnList(const QString& list, std::vector<Column>& columns)
{
    // A second --columns replaces the first list instead of adding to it. A list that fails
    // halfway stays partly filled, but the caller then discards the whole request.
    columns.clear();
    for (const QString& entry : list.split(QLatin1Char(','))) {
        const QString name = entry.trimmed();
        // Splitting an empty list gives one empty entry, so --columns= is refused here, as are
        // "a,,b" and a trailing comma.
        if (name.isEmpty())
            return QStringLiteral("--columns に空の項目名があります: \"%1\"").arg(list);
        const std::optional<Column> column = ColumnNamed(name);
        // Both texts go into the message through one arg call, so a "%2" typed within the name is
        // not taken for a place marker.
        if (!column)
            return QStringLiteral("--columns の項目名 \"%1\" はありません。項目名: %2")
                .arg(name, CatalogueNames().join(QLatin1Char(',')));
        if (std::ranges::find(columns, *column) != columns.end())
            return QStringLiteral("--columns の項目名 \"%1\" が二度あります。").arg(name);
        // The columns keep the order in which the user named them.
        columns.push_back(*column);
    }
    return std::nullopt;
}

std::optional<QString> ReadDatePriority(const QString& value, DatePriority& datePriority)
{
    // The text is compared before it is converted, because toInt would also accept "01". The cast
    // therefore sees only 0, 1 or 2.
    if (value == QLatin1String("0") || value == QLatin1String("1") || value == QLatin1String("2")) {
        datePriority = static_cast<DatePriority>(value.toInt());
        return std::nullopt;
    }
    return QStringLiteral("--date-priority は 0, 1, 2 のいずれかです: \"%1\"").arg(value);
}

std::optional<QString> ReadEncoding(const QString& value, ResultsEncoding& encoding)
{
    // Upper and lower case are alike, but the spelling must match: "SHIFT_JIS" is accepted, "sjis"
    // is not.
    if (value.compare(QLatin1String("shift_jis"), Qt::CaseInsensitive) == 0) {
        encoding = ResultsEncoding::ShiftJis;
        return std::nullopt;
    }
    if (value.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0) {
        encoding = ResultsEncoding::Utf8;
        return std::nullopt;
    }
    return QStringLiteral("--encoding は shift_jis か utf-8 です: \"%1\"").arg(value);
}

std::optional<QString> ReadFormat(const QString& value, BatchFormat& format)
{
    if (value.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
        format = BatchFormat::Csv;
        return std::nullopt;
    }
    if (value.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0) {
        format = BatchFormat::Workbook;
        return std::nullopt;
    }
    return QStringLiteral("--format は csv か xlsx です: \"%1\"").arg(value);
}

// Starts from a new BatchArguments, so nothing read before the mistake goes out with the error.
BatchArguments UsageError(const QString& problem)
{
    BatchArguments parsed;
    parsed.action = BatchArguments::Action::UsageError;
    parsed.usageError = problem;
    return parsed;
}

}  // namespace

BatchArguments ParseBatchArguments(const QList<QByteArray>& arguments)
{
    BatchArguments parsed;
    // Both references point into parsed, so what is written through them is part of the result.
    BatchRequest& request = parsed.request;
    ColumnOptions& options = request.options;
    QList<QByteArray> folders;
    bool optionsEnded = false;

    // The first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // A lone "-" and an empty argument are too short to be options and count as folders, as
        // does everything behind "--".
        if (optionsEnded || arguments[i].size() < 2 || !arguments[i].startsWith('-')) {
            // Kept as bytes, since a folder name need not be valid text in any encoding.
            folders.append(arguments[i]);
            continue;
        }
        const QString argument = QString::fromLocal8Bit(arguments[i]);
        // Lets a folder whose name begins with a dash be given: "-- -photos".
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // "--name=value" or "--name value".
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // Only the first "=" separates: "--output=a=b.csv" gives the name "--output" and the value
        // "a=b.csv".
        const QString name = equals < 0 ? argument : argument.left(equals);
        std::optional<QString> inlineValue;
        if (equals >= 0)
            inlineValue = argument.mid(equals + 1);
        // Taking the value from the next argument moves i on, so the loop does not read it again
        // as an option or a folder; call this once per option at most. The next argument is taken
        // whatever it begins with. An empty inline value still counts as given and is judged by
        // the option's own check.
        auto takeValue = [&]() -> std::optional<QString> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < arguments.size())
                return QString::fromLocal8Bit(arguments[++i]);
            return std::nullopt;
        };
        const bool takesValue = name == QLatin1String("--columns") || name == QLatin1String("--date-priority") ||
                                name == QLatin1String("--output") || name == QLatin1String("--encoding") ||
                                name == QLatin1String("--report") || name == QLatin1String("--format");
        // Refuses "--recursive=yes" rather than ignoring the value.
        if (!takesValue && inlineValue)
            return UsageError(QStringLiteral("オプション %1 は値を取りません。").arg(name));

        if (takesValue) {
            const std::optional<QString> value = takeValue();
            if (!value)
                return UsageError(QStringLiteral("オプション %1 には値が要ります。").arg(name));
            // The emptiness test in this chain applies to --output and --report only; the four
            // options ahead of it have readers that refuse an empty value themselves.
            std::optional<QString> problem;
            if (name == QLatin1String("--columns"))
                problem = ReadColumnList(*value, options.SelectedColumns);
            else if (name == QLatin1String("--date-priority"))
                problem = ReadDatePriority(*value, options.DatePriority);
            else if (name == QLatin1String("--encoding")) {
                problem = ReadEncoding(*value, request.encoding);
                // The encoding alone cannot tell a default from a choice, so the choice is noted
                // for the check against xlsx after the loop.
                request.encodingGiven = true;
            } else if (name == QLatin1String("--format"))
                problem = ReadFormat(*value, request.format);
            else if (value->isEmpty())
                problem = QStringLiteral("%1 にファイル名がありません。").arg(name);
            else if (name == QLatin1String("--report"))
                request.reportFile = *value;
            else
                request.outputFile = *value;
            if (problem)
                return UsageError(*problem);
        } else if (name == QLatin1String("--date-slash")) {
            options.DateSlash = true;
        } else if (name == QLatin1String("--no-header")) {
            options.HeaderLine = false;
        } else if (name == QLatin1String("--full-path")) {
            options.FullPathFolder = true;
        } else if (name == QLatin1String("--split-gps")) {
            options.splitLatitudeLongitude = true;
        } else if (name == QLatin1String("--recursive")) {
            request.includeSubfolders = true;
        } else if (name == QLatin1String("--all-formats")) {
            options.AllFormats = true;
        } else if (name == QLatin1String("--xmp-iptc")) {
            options.XmpIptc = true;
        } else if (name == QLatin1String("--keep-going")) {
            options.KeepGoing = true;
        } else if (name == QLatin1String("--help")) {
            // Returns at once, so --help needs no folder and arguments behind it are not examined.
            // A mistake ahead of it is still reported instead.
            parsed.action = BatchArguments::Action::ShowHelp;
            return parsed;
        } else if (name == QLatin1String("--version")) {
            parsed.action = BatchArguments::Action::ShowVersion;
            return parsed;
        } else {
            return UsageError(QStringLiteral("不明なオプションです: %1").arg(argument));
        }
    }

    // Refuses both no folder and several.
    if (folders.size() != 1)
        return UsageError(QStringLiteral("フォルダを一つ指定して下さい。"));
    // A workbook is no text for a terminal, and has no character set to choose.
    if (request.format == BatchFormat::Workbook && request.outputFile.isEmpty())
        return UsageError(QStringLiteral("--format xlsx には --output でファイルを指定して下さい。"));
    // Even an encoding equal to the default is refused when it was named.
    if (request.format == BatchFormat::Workbook && request.encodingGiven)
        return UsageError(QStringLiteral("--encoding は --format csv のときだけ指定できます。"));
    request.folder = NativePath::fromBytes(AbsoluteCleanPath(folders.first()));
    // Worked out last, when no further --columns can change the selection.
    options.UnselectedColumns = ColumnsBesides(options.SelectedColumns);
    return parsed;
}

// The option list is written by hand and has to be kept in step with ParseBatchArguments. Only the
// column names are filled in, from the same catalogue that ReadColumnList quotes in its message.
// Another "%" followed by a digit in this text would count as a place marker too.
QString BatchUsage()
{
    return QStringLiteral(
        "使い方: velto-batch [オプション] フォルダ\n"
        "\n"
        "フォルダの JPEG 写真 (--all-formats では HEIC・RAW・TIFF・PNG・WebP なども) から Exif の\n"
        "情報を抜き出し、一枚一行のコンマ区切りのテキストにして行末 CR LF で書き出します。\n"
        "\n"
        "  --columns 項目,…      抽出する項目とその順 (既定: 地名のほかの全ての項目)。項目名:\n"
        "                        %1\n"
        "                        地名: 撮影地の市区町村 (日本), 国名と 50 km 以内の最寄りの地名\n"
        "                        (日本の外)。GPS がなければ空\n"
        "  --date-priority 0|1|2 撮影日時: 0 原画像生成日時を優先 (既定), 1 デジタル化日時を優先,\n"
        "                        2 画像変更日時を優先\n"
        "  --date-slash          撮影日の区切を'/'にする\n"
        "  --no-header           １行目を項目名にしない\n"
        "  --full-path           フォルダ名をフルパス表示\n"
        "  --split-gps           緯度と経度を分けて出力する\n"
        "  --recursive           下位フォルダも対象とする\n"
        "  --all-formats         JPEG 以外の写真も対象とする: HEIF (.heic .heif .hif .avif),\n"
        "                        TIFF と RAW (.tif .tiff .dng .cr2 .cr3 .nef .nrw .arw .srf .sr2\n"
        "                        .orf .rw2 .rwl .raw .raf .pef .srw .erf .3fr .fff .iiq .mos .mef\n"
        "                        .dcr .kdc), .png, .webp, .jxl\n"
        "  --xmp-iptc            XMP・IPTC の標題と作者も使う: Exif に標題・作者がなければ、XMP の\n"
        "                        サイドカーファイル (名前.拡張子.xmp, 名前.xmp)、写真の中の XMP、\n"
        "                        IPTC の順に探します\n"
        "  --keep-going          開けないファイルがあっても続ける (その数を最後に示します)\n"
        "  --output ファイル     結果をファイルに書く (既定: 標準出力)\n"
        "  --format csv|xlsx     結果の形式: csv コンマ区切りのテキスト (既定),\n"
        "                        xlsx Excel ブック (--output が要ります。値は全て文字列のセル、\n"
        "                        正しい撮影日時とタイムスタンプは日付のセル。2 枚目のシート\n"
        "                        \"行のないファイル\" に行のないファイルとその理由)\n"
        "  --report ファイル     行のないファイルの一覧 (パスと理由、UTF-8 の CSV) をファイルに書く\n"
        "  --encoding shift_jis|utf-8\n"
        "                        結果の文字コード: shift_jis Shift_JIS (コードページ 932, 既定。\n"
        "                        表せない文字は '?' になり、その数を警告します),\n"
        "                        utf-8 UTF-8 (BOM 付き。全ての文字を残します)。csv のときだけ\n"
        "  --help                この説明\n"
        "  --version             版数\n"
        "\n"
        "行のない理由: Exif 情報がありません / 選んだ項目の値がありません / 壊れています (その種類) /\n"
        "              開けません: システムの理由 / 読む前に無くなりました\n"
        "\n"
        "終了コード: 0 抽出あり, 1 抽出可能な画像・対象とする画像なし, 2 指定の誤りか実行の失敗,\n          130 Ctrl-C で中止, 143 SIGTERM で中止 (結果は書きません)")
        .arg(CatalogueNames().join(QLatin1Char(',')));
}

QString BatchVersionLine()
{
    // The two literals are joined at compile time, so VELTO_VERSION must expand to a string
    // literal.
    return QStringLiteral("velto-batch " VELTO_VERSION);
}

}  // namespace velto
