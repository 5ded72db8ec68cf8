#include "ui/save_dialog.h"

#include <QFileDialog>
#include <QScreen>

#include <array>

namespace velto {

namespace {

// The file types of the save dialog, in order, with the extension each adds to a name typed
// without one and the encoding it is written in; the workbook has no encoding of its own.
struct SaveType {
    QString filter;
    QString defaultSuffix;
    ResultsEncoding encoding;
    bool workbook = false;
};
const std::array<SaveType, 6> kSaveTypes{{
    {QStringLiteral("テキストファイル(.TXT) (*.TXT)"), QStringLiteral("TXT"), ResultsEncoding::ShiftJis},
    {QStringLiteral("コンマ区切値(.CSV) (*.CSV)"), QStringLiteral("CSV"), ResultsEncoding::ShiftJis},
    {QStringLiteral("全てのファイル (*.*)"), QString(), ResultsEncoding::ShiftJis},
    {QStringLiteral("テキストファイル UTF-8(.TXT) (*.TXT)"), QStringLiteral("TXT"), ResultsEncoding::Utf8},
    {QStringLiteral("コンマ区切値 UTF-8(.CSV) (*.CSV)"), QStringLiteral("CSV"), ResultsEncoding::Utf8},
    {QStringLiteral("Excel ブック (.xlsx) (*.xlsx)"), QStringLiteral("xlsx"), ResultsEncoding::Utf8, true},
}};
// The positions of the two UTF-8 types above.
constexpr int kUtf8Text = 3;
constexpr int kUtf8Csv = 4;

}  // namespace

QFileDialog* MakeSaveDialog(QWidget* owner)
{
    auto* dialog = new QFileDialog(owner);
    dialog->setObjectName(QStringLiteral("saveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const SaveType& type : kSaveTypes)
        filters.append(type.filter);
    dialog->setNameFilters(filters);
    SelectSaveType(*dialog, 0);
    return dialog;
}

QFileDialog* MakeListSaveDialog(QWidget* owner)
{
    auto* dialog = new QFileDialog(owner, QStringLiteral("行のないファイルの一覧を保存"));
    dialog->setObjectName(QStringLiteral("listSaveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    const SaveType& csv = kSaveTypes[kUtf8Csv];
    dialog->setNameFilter(csv.filter);
    dialog->setDefaultSuffix(csv.defaultSuffix);
    return dialog;
}

void FitSaveDialogToScreen(QWidget& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : dialog.screen();
    if (!screen)
        return;
    // The dialog has no frame before it is shown; its owner's frame stands in for it.
    QSize frame;
    if (owner)
        frame = owner->frameGeometry().size() - owner->geometry().size();
    const QSize room = screen->availableGeometry().size() - frame;
    const QSize wanted = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    if (wanted.width() > room.width() || wanted.height() > room.height())
        dialog.resize(wanted.boundedTo(room));
}

int SelectedSaveType(const QFileDialog& dialog)
{
    // The dialog may give the whole filter or only the name it shows (without the patterns).
    const QString selected = dialog.selectedNameFilter();
    for (std::size_t i = 0; i < kSaveTypes.size(); ++i) {
        const QString& filter = kSaveTypes[i].filter;
        if (selected == filter || selected == filter.left(filter.lastIndexOf(QStringLiteral(" ("))))
            return static_cast<int>(i);
    }
    return -1;
}

void SelectSaveType(QFileDialog& dialog, int type)
{
    const std::size_t position =
        type >= 0 && static_cast<std::size_t>(type) < kSaveTypes.size() ? static_cast<std::size_t>(type) : 0;
    dialog.selectNameFilter(kSaveTypes[position].filter);
    dialog.setDefaultSuffix(kSaveTypes[position].defaultSuffix);
}

void SelectUtf8SaveType(QFileDialog& dialog, const QString& writtenPath)
{
    const int type = SelectedSaveType(dialog);
    const QString suffix = type >= 0 ? kSaveTypes[static_cast<std::size_t>(type)].defaultSuffix : QString();
    // 全てのファイル adds no extension: the name written says which of the two it was.
    const bool csv = suffix.isEmpty() ? writtenPath.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                                      : suffix == QLatin1String("CSV");
    SelectSaveType(dialog, csv ? kUtf8Csv : kUtf8Text);
}

void TakeSelectedSaveType(QFileDialog& dialog)
{
    if (const int type = SelectedSaveType(dialog); type >= 0)
        dialog.setDefaultSuffix(kSaveTypes[static_cast<std::size_t>(type)].defaultSuffix);
}

bool SelectedSaveIsWorkbook(const QFileDialog& dialog)
{
    const int type = SelectedSaveType(dialog);
    return type >= 0 && kSaveTypes[static_cast<std::size_t>(type)].workbook;
}

ResultsEncoding SelectedSaveEncoding(const QFileDialog& dialog)
{
    const int type = SelectedSaveType(dialog);
    return type >= 0 ? kSaveTypes[static_cast<std::size_t>(type)].encoding : ResultsEncoding::ShiftJis;
}

}  // namespace velto
