/*
 * Builds the results window's title from what one run left behind.
 */
#include "ui/run_results.h"

namespace velto {

QString ResultsTitle(const RunResults& results)
{
    const QString what = results.lines.isEmpty() ? QStringLiteral("行のないファイル") : QStringLiteral("抽出結果");
    if (results.folder.isEmpty() || !results.endedAt.isValid())
        return what;
    // One arg() call fills all three places together, so a "%3" inside the folder's name stays as
    // it is.
    return QStringLiteral("%1 － %2（%3 終了）")
        .arg(what, results.folder, results.endedAt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
}

}  // namespace velto
