#!/usr/bin/env python3
"""Prints what a workbook holds as JSON, read by openpyxl: for each sheet its name, frozen
cell, filter range, column widths, and every cell's type, value (a date as its serial
number), number format and boldness."""
import json
import re
import sys

import openpyxl
from openpyxl.utils.datetime import to_excel

def unescaped(text):
    """A text cell's text: openpyxl leaves the _xHHHH_ escapes of a cell written inline (the
    form a workbook gives control characters) as they are; read here as Excel reads them."""
    return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda match: chr(int(match.group(1), 16)), text)


book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows():
        cells = []
        for cell in row:
            value = cell.value
            if cell.is_date:
                value = to_excel(value)
            elif isinstance(value, str):
                value = unescaped(value)
            cells.append({"type": cell.data_type, "value": value, "format": cell.number_format,
                          "bold": bool(cell.font and cell.font.b)})
        rows.append(cells)
    widths = {key: dim.width for key, dim in sheet.column_dimensions.items() if dim.width}
    sheets.append({"name": sheet.title, "frozen": sheet.freeze_panes, "filter": sheet.auto_filter.ref,
                   "widths": widths, "rows": rows})
json.dump({"sheets": sheets}, sys.stdout)
