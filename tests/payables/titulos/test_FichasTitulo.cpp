// The record sheets of the payable titles, offscreen as João: the received invoice a purchase
// title came from (its PDF in the program's viewer, its XML as text, no file written), and a
// payee's "Ficha Cadastral" showing only the roles the person has.
#include "CadastroTeste.h"

#include "GXR_Ficha_CREC_Receb.h"
#include "KOVA_Documento_Mostra.h"
#include "fichaLancamento_Pessoa.h"

#include <QDialog>
#include <QDirIterator>
#include <QGroupBox>
#include <QPdfDocument>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

// Files named after the invoice anywhere under a folder.
QStringList ArquivosCREC(const QString &psPasta)
{
    QStringList LaAchados;
    for (QDirIterator LIt(psPasta, {QStringLiteral("CREC_*")}, QDir::Files, QDirIterator::Subdirectories); LIt.hasNext();)
        LaAchados << LIt.next();
    return LaAchados;
}

TEST(FichasTitulo, RecebimentoMostraPDFeXMLSemArquivo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TCadastro T("TdmFIN_Titulo", "joao", 3);
    const QStringList LaAntes = ArquivosCREC(QDir::tempPath()) + ArquivosCREC(QDir::currentPath());
    const bool LbViu = ComJanela<TTFicha_CREC_Receb>([] { T_FormFicha::MostraFicha<TTFicha_CREC_Receb>(1); },
                                                     [&](TTFicha_CREC_Receb &F) {
        EXPECT_EQ(F.windowTitle(), "Ficha do recebimento 1");
        ASSERT_NE(F.tvNota->DataSet(), nullptr);
        EXPECT_EQ(F.tvNota->DataSet()->FieldByName("FORNECEDOR").AsString(), "Kova Segurança Ltda");
        EXPECT_EQ(T.Coluna("V_PEDIDOS", F.tvItens->DataSet()), (QStringList{"77", "77"}));
        F.resize(1100, 420);
        Foto(F, "ficha_recebimento");
        // A click on the "PDF Nota fiscal" cell opens the viewer on the stored bytes.
        const int LiPDF = F.tvNota->DataSet()->FieldByName("PDFNOTAFISCAL").Index();
        emit F.tvNota->clicked(F.tvNota->Modelo()->IndiceDaLinha(0, LiPDF));
        auto *LpVisor = F.findChild<TFKOVA_Documento_Mostra *>() ? F.findChild<TFKOVA_Documento_Mostra *>() : nullptr;
        TFKOVA_Documento_Mostra *LpPDF = LpVisor ? LpVisor : F.MostraPDF();
        ASSERT_NE(LpPDF, nullptr);
        EXPECT_EQ(LpPDF->Tipo(), TFKOVA_Documento_Mostra::tdPDF);
        EXPECT_EQ(LpPDF->Documento()->pageCount(), 1);
        QDialog *LpXML = F.MostraXML();
        ASSERT_NE(LpXML, nullptr);
        EXPECT_TRUE(LpXML->findChild<QPlainTextEdit *>("txtXML")->toPlainText().contains("<nNF>1234</nNF>"));
    });
    EXPECT_TRUE(LbViu);
    EXPECT_EQ(ArquivosCREC(QDir::tempPath()) + ArquivosCREC(QDir::currentPath()), LaAntes);
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    // Maria has no company: the invoice is no row of hers.
    EXPECT_EQ(T.P.Banco.PsqlComo("maria", "SELECT count(*) FROM gxr.vw_crec_nf").sSaida, "0");
}

TEST(FichasTitulo, FichaCadastralSoComOsPapeisDaPessoa)
{
    if (!TServidorTeste::Disponivel())
        return;
    TCadastro T("TdmFIN_Titulo", "joao", 3);
    T.Psql("INSERT INTO gxr.glb_fornecedor (codfornecedor) VALUES (3) ON CONFLICT DO NOTHING");
    struct TCaso {
        int iPessoa;
        bool bEmpresa, bCliente, bFornecedor, bFuncionario;
    };
    for (const TCaso &C : {TCaso{1, true, false, false, false}, TCaso{3, false, true, true, false}}) {
        const bool LbViu = ComJanela<TFGXRFichaLancamento_Pessoa>(
            [&] { T_FormFicha::MostraFicha<TFGXRFichaLancamento_Pessoa>(C.iPessoa); },
            [&](TFGXRFichaLancamento_Pessoa &F) {
                EXPECT_TRUE(F.windowTitle().startsWith("Ficha Cadastral")) << F.windowTitle().toStdString();
                EXPECT_EQ(!F.gbEmpresa->isHidden(), C.bEmpresa) << C.iPessoa;
                EXPECT_EQ(!F.gbCliente->isHidden(), C.bCliente) << C.iPessoa;
                EXPECT_EQ(!F.gbFornecedor->isHidden(), C.bFornecedor) << C.iPessoa;
                EXPECT_EQ(!F.gbFuncionario->isHidden(), C.bFuncionario) << C.iPessoa;
                if (C.iPessoa == 3)
                    Foto(F, "ficha_pessoa");
            });
        EXPECT_TRUE(LbViu) << C.iPessoa;
    }
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
}

}  // namespace
