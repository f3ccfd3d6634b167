#!/usr/bin/python3
"""Writes bidder_list.xls, the .xls twin of the bidder list the engine tests write as .xlsx.

Run once when the list changes (needs Debian's python3-xlwt); the .xls is kept in the tree.
"""
import os

import xlwt

ROWS = [
    ["投标人名单"],
    ["序号", "投 标 单 位", "投标报价（元）", "质量等级", "项目经理"],
    [1, "甲建设有限公司", 1000000.5, "合格", "张三"],
    [2, "乙建工集团", 980000, "优良", "李四"],
    [],
    [3, "丙工程公司", 1020000, "合格", "王五"],
]

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("投标人")
for r, row in enumerate(ROWS):
    for c, value in enumerate(row):
        sheet.write(r, c, value)
book.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "bidder_list.xls"))
