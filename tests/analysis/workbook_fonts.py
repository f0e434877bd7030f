"""Prints the fonts of the workbook cells that hold given texts.

Usage: workbook_fonts.py REPORT.xls TEXT...

For each TEXT, one line per distinct font among the cells whose text (blanks at either end
removed) is TEXT: "TEXT|name|size in twentieths of a point|bold|character set".
"""
import sys

import xlrd


def main(xls_path, texts):
    book = xlrd.open_workbook(xls_path, formatting_info=True)
    fonts = {text: set() for text in texts}
    for sheet in book.sheets():
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                value = cell.value
                if cell.ctype == xlrd.XL_CELL_NUMBER:
                    value = str(int(value)) if value == int(value) else repr(value)
                text = str(value).strip()
                if text in fonts:
                    font = book.font_list[book.xf_list[cell.xf_index].font_index]
                    fonts[text].add("%s|%s|%d|%d|%d" % (
                        text, font.name, font.height, font.bold, font.character_set))
    for text in texts:
        for line in sorted(fonts[text]):
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
