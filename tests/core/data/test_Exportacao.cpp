// The semicolon exports: the dataset's text export and the query's CSV with its count.
#include "BancoDados.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class TExportacao : public TBancoDados {
protected:
    QByteArray Conteudo(const QString &psArquivo) const
    {
        QFile LArquivo(psArquivo);
        EXPECT_TRUE(LArquivo.open(QIODevice::ReadOnly)) << psArquivo.toStdString();
        return LArquivo.readAll();
    }
    QTemporaryDir FoPasta;
};

TEST_F(TExportacao, TextoDoDataSetComAspasNosTextosEmWindows1252)
{
    TkvOracleDataSet LDataSet;
    LDataSet.SetSession(&Sessao());
    LDataSet.SetSQL("select coditem, nome, valor, dtcad, obs from tst_item order by coditem");
    LDataSet.Open();
    LDataSet.Last();
    int LiChamadas = 0;
    QObject *LpRemetente = &LDataSet;
    const QString LsArquivo = FoPasta.filePath("itens.txt");
    LDataSet.ExportaTXT(LsArquivo, [&](QObject *Sender) { ++LiChamadas; LpRemetente = Sender; });
    EXPECT_EQ(LiChamadas, 4);
    EXPECT_EQ(LpRemetente, nullptr);
    const QByteArray LEsperado =
        "CODITEM;NOME;VALOR;DTCAD;OBS;\r\n"
        "1;\"Caneta\";1234,56;01/03/2024 08:30:00;\"azul\";\r\n"
        "2;\"O'Brien; \"\"Ltda\"\"\";0,10;02/03/2024;\"\";\r\n"
        "3;\"A\xe7\xfa" "car \x80\";99999999999,99;;\"doce\";\r\n";
    EXPECT_EQ(Conteudo(LsArquivo), LEsperado);

    // an empty dataset: the header alone, the progress event once
    LDataSet.Close();
    LDataSet.SetSQL("select coditem, nome from tst_item where 1 = 2");
    LDataSet.Open();
    LiChamadas = 0;
    TkvOracleAux::ExportaDataSetParaTXT(LDataSet, LsArquivo, [&](QObject *) { ++LiChamadas; });
    EXPECT_EQ(LiChamadas, 1);
    EXPECT_EQ(Conteudo(LsArquivo), "CODITEM;NOME;\r\n");

    // a file that cannot be created is an error, not an empty export
    EXPECT_ANY_THROW(TkvOracleAux::ExportaDataSetParaTXT(LDataSet, FoPasta.filePath("nao/existe/x.txt"), nullptr));
}

TEST_F(TExportacao, CSVDaConsultaComTotalESemAspas)
{
    TkvOracleQuery LQuery;
    LQuery.SetSession(&Sessao());
    LQuery.SetSQL("select coditem, nome, obs from tst_item where coditem >= :DESDE order by coditem");
    LQuery.SetVariable("DESDE", 2);
    int LiTotal = -1, LiPassos = 0;
    const QString LsArquivo = FoPasta.filePath("itens.csv");
    LQuery.ExportaCSV(LsArquivo, true, [&](QObject *Sender) { LiTotal = static_cast<TkvOracleQuery *>(Sender)->TotalRegistros; },
                      [&](QObject *Sender) { EXPECT_EQ(Sender, &LQuery); ++LiPassos; });
    EXPECT_EQ(LiTotal, 2);
    EXPECT_EQ(LiPassos, 2);
    EXPECT_EQ(LQuery.RowCount(), 0);    // closed again after a reopening export
    // a value holding ";" or a double quote is quoted so that it stays one column
    EXPECT_EQ(Conteudo(LsArquivo), "CODITEM;NOME;OBS;\r\n"
                                   "2;\"O'Brien; \"\"Ltda\"\"\";;\r\n"
                                   "3;A\xe7\xfa" "car \x80;doce;\r\n");

    // without reopening, the export starts at the current row; no count asked, none made
    LQuery.Execute();
    LQuery.Next();
    LQuery.TotalRegistros = -7;
    LQuery.ExportaCSV(LsArquivo, false, nullptr, nullptr);
    EXPECT_EQ(LQuery.TotalRegistros, -7);
    EXPECT_EQ(Conteudo(LsArquivo), "CODITEM;NOME;OBS;\r\n3;A\xe7\xfa" "car \x80;doce;\r\n");
}

}  // namespace
