#!/usr/bin/env python3
"""Writes reports/rep_weight_NN_A4.fr3 (NN 04 to 15): the weighings report for NN columns.

Up to 8 columns the page stands upright, from 9 on it lies on its side; the columns share the width evenly.
Run it again after changing the design here; edit the files by hand for one-off changes."""
import os
import sys

HEAD = '''<?xml version="1.0" encoding="UTF-8"?>
<!-- The weighings report for {n} columns, written by tools/layout-preview/make_weight_layouts.py. The program fills
     the variables, shows one MasterDataWeightings band per weighing (its cells through dsReportWeightings1.COL1 to
     COL{n}) and sets or hides the sum texts memoSumGross, memoSumTare and memoSumNet. -->
<layout version="1">
  <page name="PageMain" paper="A4" orientation="{orientation}" margin-left="10" margin-top="10" margin-right="10" margin-bottom="10">
'''


def text(x, y, w, h, content, size=8, bold=False, align=None, frame=None, name=None, valign='center'):
    attrs = f'x="{x:g}" y="{y:g}" w="{w:g}" h="{h:g}" size="{size:g}"'
    if name:
        attrs = f'name="{name}" ' + attrs
    if bold:
        attrs += ' bold="true"'
    if align:
        attrs += f' align="{align}"'
    if valign:
        attrs += f' valign="{valign}"'
    if frame:
        attrs += f' frame="{frame}"'
    return f'      <text {attrs}>{content}</text>\n'


def layout(n):
    landscape = n > 8
    width = 277.0 if landscape else 190.0
    out = HEAD.format(n=n, orientation='landscape' if landscape else 'portrait')
    out += '    <title name="ReportTitle" height="40">\n'
    out += text(0, 0, width, 6, '[licence_name]', size=12, bold=True)
    out += text(0, 6, width, 4.5, '[licence_address]', size=9)
    out += text(0, 10.5, width / 2, 4.5, '[licence_phone]', size=9)
    out += text(width / 2, 10.5, width / 2, 4.5, '[licence_location]', size=9, align='right')
    out += f'      <line x1="0" y1="15.5" x2="{width:g}" y2="15.5" width="0.4"/>\n'
    out += text(0, 16.5, width, 6.5, '[txt_report_period] [report_period]', size=12, bold=True, align='center')
    out += text(0, 23.5, width, 4, '[txt_report_date]: [report_date]', size=8, align='right')
    out += text(0, 27.5, width, 4, '[txt_report_options]:', size=8, bold=True)
    out += text(0, 31.5, width / 3, 4, '[txt_scale_name]: [scale_name]', size=8)
    out += text(width / 3, 31.5, width / 3, 4, '[txt_weighting_type]: [weighting_type]', size=8)
    out += text(2 * width / 3, 31.5, width / 3, 4, '[txt_sorting]: [sorting]', size=8)
    out += '    </title>\n'
    cell = width / n
    out += '    <page-header name="ColumnCaptions" height="9">\n'
    for i in range(n):
        out += text(i * cell, 0, cell, 9, f'[COL{i + 1}]', size=7, bold=True, align='center', frame='all')
    out += '    </page-header>\n'
    out += '    <master name="MasterDataWeightings" height="5">\n'
    for i in range(n):
        out += text(i * cell, 0, cell, 5, f'[dsReportWeightings1.COL{i + 1}]', size=7, frame='all')
    out += '    </master>\n'
    out += '    <summary name="Totals" height="12">\n'
    out += text(0, 1, 25, 5, '[txt_sum]', size=9, bold=True)
    third = (width - 25) / 3
    out += text(25, 1, third, 5, '', size=9, bold=True, name='memoSumGross')
    out += text(25 + third, 1, third, 5, '', size=9, bold=True, name='memoSumTare')
    out += text(25 + 2 * third, 1, third, 5, '', size=9, bold=True, name='memoSumNet')
    out += '    </summary>\n'
    out += '    <page-footer name="PageFooter" height="6">\n'
    out += f'      <line x1="0" y1="0.5" x2="{width:g}" y2="0.5" width="0.2"/>\n'
    out += text(0, 1, width / 2, 4, '[footer_trademark]', size=7)
    out += text(width / 2, 1, width / 2, 4, '[txt_page] [Page] [txt_from_pages] [TotalPages]', size=7, align='right')
    out += '    </page-footer>\n'
    out += '  </page>\n</layout>\n'
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'reports')
    for n in range(4, 16):
        with open(os.path.join(folder, f'rep_weight_{n:02d}_A4.fr3'), 'w', encoding='utf-8') as f:
            f.write(layout(n))


if __name__ == '__main__':
    main()
