#pragma once
// A workbook written by libxlsxwriter (a writer independent of the program), as bytes. Tests
// that include it link PkgConfig::XLSXWRITER.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <functional>

inline QByteArray PastaXlsx(const std::function<void(lxw_workbook *)> &pMonta)
{
    QTemporaryDir LDir;
    const QByteArray LsArquivo = QFile::encodeName(LDir.filePath(QStringLiteral("pasta.xlsx")));
    lxw_workbook *LpPasta = workbook_new(LsArquivo.constData());
    pMonta(LpPasta);
    EXPECT_EQ(workbook_close(LpPasta), LXW_NO_ERROR);
    QFile LArquivo(QFile::decodeName(LsArquivo));
    EXPECT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    return LArquivo.readAll();
}
