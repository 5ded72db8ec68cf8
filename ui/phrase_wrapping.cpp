/*
 * Breaks text at phrase boundaries in two steps: PhrasesOf cuts a line without losing a character,
 * and WrapPhrases joins the pieces greedily by measured pixel width. SetWrappedCaption needs only
 * the second step, as its caller supplies the phrases. No state is kept between calls.
 */
#include "ui/phrase_wrapping.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStyle>

#include <utility>

namespace velto {

namespace {

const QString kEndsPhrase = QStringLiteral(",、。，．！？：；）」』】〕〉》　");
const QString kOpensPhrase = QStringLiteral("（「『【〔〈《");

bool EndsPhrase(QChar c)
{
    return c.isSpace() || kEndsPhrase.contains(c);
}

QString WithoutTrailingSpaces(QString line)
{
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

}  // namespace

QStringList WrapPhrases(const QStringList& phrases, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& phrase : phrases) {
        // Measured without its trailing spaces, which are dropped below, but joined with them,
        // since another phrase may still follow.
        if (!lines.isEmpty() && metrics.horizontalAdvance(WithoutTrailingSpaces(lines.last() + phrase)) <= width)
            lines.last() += phrase;
        else
            lines.append(phrase);
    }
    for (QString& line : lines)
        line = WithoutTrailingSpaces(line);
    return lines;
}

QStringList PhrasesOf(const QString& line)
{
    QStringList phrases;
    QString phrase;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // A bracket right after another opens no new phrase: "写真（「A」）" gives "写真" and "（「A」）".
        if (kOpensPhrase.contains(c) && !phrase.isEmpty() && !kOpensPhrase.contains(phrase.back()))
            phrases.append(std::exchange(phrase, QString()));
        phrase += c;
        const bool nextEndsPhraseToo = i + 1 < line.size() && EndsPhrase(line[i + 1]);
        if (EndsPhrase(c) && !nextEndsPhraseToo)
            phrases.append(std::exchange(phrase, QString()));
    }
    // An empty line gives one empty phrase, so blank lines in a message survive wrapping.
    if (!phrase.isEmpty() || phrases.isEmpty())
        phrases.append(phrase);
    return phrases;
}

void SetWrappedCaption(QAbstractButton& checkBox, const QStringList& phrases)
{
    // The breaks suit the width and font of this moment; a later change of either needs another
    // call.
    const QStyle* style = checkBox.style();
    const int textWidth = checkBox.width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &checkBox) -
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &checkBox) - 2;
    checkBox.setText(WrapPhrases(phrases, QFontMetrics(checkBox.font()), textWidth).join(QLatin1Char('\n')));
}

}  // namespace velto
