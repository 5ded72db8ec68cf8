#include "output/workbook_library.h"

#include "text/user_error.h"

#include <QString>

#include <dlfcn.h>

namespace velto {

namespace {

// The build's library by its soname (libxlsxwriter.so.4 on Debian 12), found when the build
// was configured, so that the loader takes the version the program was built against.
constexpr const char* kLibraryName = VELTO_XLSXWRITER_SONAME;

QString CannotLoad(const char* reason)
{
    return QStringLiteral("Excel ブックを書くライブラリ %1 を読み込めません: %2")
        .arg(QString::fromLatin1(kLibraryName), QString::fromLocal8Bit(reason ? reason : ""));
}

template <typename Function>
void Find(void* library, const char* name, Function& function)
{
    // dlsym hands back an object pointer; POSIX guarantees it converts to the function's.
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        throw UserError(CannotLoad(dlerror()));
}

WorkbookLibrary Load()
{
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw UserError(CannotLoad(dlerror()));
    WorkbookLibrary functions{};
    Find(library, "workbook_new_opt", functions.workbook_new_opt);
    Find(library, "workbook_add_worksheet", functions.workbook_add_worksheet);
    Find(library, "workbook_add_format", functions.workbook_add_format);
    Find(library, "workbook_close", functions.workbook_close);
    Find(library, "lxw_workbook_free", functions.lxw_workbook_free);
    Find(library, "format_set_bold", functions.format_set_bold);
    Find(library, "format_set_num_format", functions.format_set_num_format);
    Find(library, "worksheet_write_string", functions.worksheet_write_string);
    Find(library, "worksheet_write_datetime", functions.worksheet_write_datetime);
    Find(library, "worksheet_set_column", functions.worksheet_set_column);
    Find(library, "worksheet_freeze_panes", functions.worksheet_freeze_panes);
    Find(library, "worksheet_autofilter", functions.worksheet_autofilter);
    return functions;
}

}  // namespace

const WorkbookLibrary& LoadedWorkbookLibrary()
{
    // A failed load throws out of the initialiser, so the next workbook tries again.
    static const WorkbookLibrary library = Load();
    return library;
}

}  // namespace velto
