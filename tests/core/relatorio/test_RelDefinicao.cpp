// A definition with every property away from its default, written and read again: nothing is
// lost, the dialog page's nested controls included.
#include "kvRelDefinicao.h"

#include <gtest/gtest.h>

namespace {

// Sets only what every control of the dialog needs; the caller fills in the properties particular
// to the type.
TkvRelControle Controle(TkvRelTipoControle peTipo, const char *psNome, QRect pGeometria)
{
    TkvRelControle LCtl;
    LCtl.eTipo = peTipo;
    LCtl.sNome = QLatin1String(psNome);
    LCtl.rGeometria = pGeometria;
    return LCtl;
}

// Builds the definition by value, from the inside out: children are completed before they are
// copied into their parent's list, so a later change to the local variable would not reach the
// definition.
TkvRelDefinicao Completa()
{
    TkvRelDefinicao LDef;
    // The angle brackets, ampersand and quotes must be escaped on writing, or the XML would not
    // parse again.
    LDef.sNome = QStringLiteral("Relatório <completo> & \"cheio\"");
    LDef.oPagina = {QPageSize::Legal, QPageLayout::Landscape, QMarginsF(7.5, 8, 9.25, 11)};
    // The initialisers are positional, so a new field in the middle of the structure shifts them.
    // The SQL holds line breaks, indentation, < and quotes, all of which must come back unchanged,
    // and the three parameters cover a numeric, a variant and an unknown type.
    LDef.aDados.push_back({QStringLiteral("Mestre"), QStringLiteral("SELECT a, b\n  FROM t\n WHERE a < :PA AND b > 'x'"),
                           {{QStringLiteral("PA"), TkvRelTipoParametro::Numero, QStringLiteral("edValor.KOVAText")},
                            {QStringLiteral("PB"), TkvRelTipoParametro::Variante, QString()},
                            {QStringLiteral("PC"), TkvRelTipoParametro::Desconhecido, QStringLiteral("'a' + \"b\"")}},
                           QString(), QString(), true, true});
    // The counterpart of the first dataset: no parameters, a master with two linking fields in
    // "A;B", and both flags false.
    LDef.aDados.push_back({QStringLiteral("Detalhe"), QStringLiteral("SELECT c FROM u WHERE a = :A"), {}, QStringLiteral("Mestre"),
                           QStringLiteral("A;B"), false, false});
    // "Segunda" stands before "Primeira", so a writer or reader that sorted the names would fail
    // the comparison. The second expression contains a line break, which XML turns into a space in
    // an attribute unless it is written as a character reference.
    LDef.aVariaveis = {{QStringLiteral("Segunda"), QStringLiteral("2")}, {QStringLiteral("Primeira"), QStringLiteral("'um'\n+ 'dois'")}};

    TkvRelDialogo &LDialogo = LDef.oDialogo;
    LDialogo.bExiste = true;
    LDialogo.sTitulo = QStringLiteral("Parâmetros");
    LDialogo.iLargura = 420;
    LDialogo.iAltura = 310;
    TkvRelControle LMascara = Controle(TkvRelTipoControle::Mascara, "edCnpj", {8, 24, 150, 24});
    LMascara.sRotulo = QStringLiteral("CNPJ:");
    LMascara.sMascara = QStringLiteral("99.999.999/9999-99;1;_");
    LMascara.sTexto = QStringLiteral("12");
    TkvRelControle LData = Controle(TkvRelTipoControle::Data, "edData", {8, 70, 150, 24});
    // The date is stored as the word itself, not as a calendar day, so it must come back as
    // "hoje".
    LData.sData = QStringLiteral("hoje");
    LData.bDataHora = true;
    TkvRelControle LFiltro = Controle(TkvRelTipoControle::Filtro, "edFiltro", {4, 20, 200, 24});
    LFiltro.sSQL = QStringLiteral("SELECT cod AS Codigo, nome AS Descricao FROM x");
    TkvRelControle LEmpresa = Controle(TkvRelTipoControle::Empresa, "edEmpresa", {4, 50, 200, 24});
    LEmpresa.iEscopo = 3;
    LEmpresa.iSituacao = 5;
    TkvRelControle LGrupo = Controle(TkvRelTipoControle::Grupo, "gbFiltros", {8, 100, 300, 120});
    LGrupo.sRotulo = QStringLiteral("Filtros");
    // The order counts: the test reaches LEmpresa as aControles[2].aFilhos[1].
    LGrupo.aFilhos = {LFiltro, LEmpresa};
    TkvRelControle LBotao = Controle(TkvRelTipoControle::Botao, "btOK", {4, 4, 75, 25});
    LBotao.sTexto = QStringLiteral("OK");
    LBotao.iResultado = 1;
    TkvRelControle LPainel = Controle(TkvRelTipoControle::Painel, "pnBotoes", {8, 250, 300, 40});
    LPainel.aFilhos = {LBotao, Controle(TkvRelTipoControle::Texto, "edLivre", {90, 4, 100, 24})};
    // Positions 0 to 3: mask, date, group, panel. The test indexes groups and panels by these
    // numbers.
    LDialogo.aControles = {LMascara, LData, LGrupo, LPainel};

    TkvRelBanda LBanda;
    LBanda.eTipo = TkvRelTipoBanda::CabecalhoGrupo;
    LBanda.sNome = QStringLiteral("Grupo1");
    LBanda.nAltura = 7.5;
    LBanda.sDados = QStringLiteral("Mestre");
    LBanda.sCondicao = QStringLiteral("Mestre.A");
    LBanda.bNovaPagina = true;
    TkvRelObjeto LTexto;
    LTexto.sNome = QStringLiteral("Memo1");
    LTexto.rArea = QRectF(1.5, 0.5, 80, 6.5);
    // Leading and trailing spaces and the inner line break are part of the text; a reader that
    // trimmed or collapsed white space would lose them.
    LTexto.sTexto = QStringLiteral("  Total: [SUM(Mestre.A)] <b> & \n segunda linha ");
    LTexto.sFormato = QStringLiteral("#.##0,00");
    LTexto.sFonte = QStringLiteral("DejaVu Serif");
    LTexto.nTamanho = 11;
    LTexto.bNegrito = LTexto.bItalico = LTexto.bQuebra = LTexto.bBorda = true;
    LTexto.eAlinhamento = Qt::AlignHCenter;
    LTexto.cCor = QColor(0x1f, 0x4e, 0x79);
    LTexto.cFundo = QColor(0xdd, 0xe6, 0xf0);
    LTexto.nEspessura = 0.4;
    TkvRelObjeto LCampo;
    LCampo.eTipo = TkvRelTipoObjeto::Campo;
    LCampo.rArea = QRectF(90, 0, 30, 6);
    LCampo.sDados = QStringLiteral("Mestre");
    LCampo.sCampo = QStringLiteral("B");
    LCampo.eAlinhamento = Qt::AlignRight;
    TkvRelObjeto LImagem;
    LImagem.eTipo = TkvRelTipoObjeto::Imagem;
    LImagem.rArea = QRectF(130, 0, 20, 7);
    // The length is given because the data contains zero bytes: read as a C string it would end
    // after the first 8 of its 17 bytes.
    LImagem.aImagem = QByteArray("\x89PNG\r\n\x1a\n\0\0binario", 17);
    // Starts as a copy, so the area stays the same; only the source changes, and the embedded
    // bytes are dropped because a logo carries none here.
    TkvRelObjeto LLogo = LImagem;
    LLogo.eImagem = TkvRelFonteImagem::Logo;
    LLogo.aImagem.clear();
    TkvRelObjeto LLinha;
    LLinha.eTipo = TkvRelTipoObjeto::Linha;
    // A horizontal line has height 0, which QRectF regards as empty, yet the object must survive
    // the round trip.
    LLinha.rArea = QRectF(0, 7, 190, 0);
    LBanda.aObjetos = {LTexto, LCampo, LImagem, LLogo, LLinha};
    // The second band has no name, dataset, condition or objects, so empty values are covered as
    // well.
    LDef.aBandas = {LBanda, TkvRelBanda{TkvRelTipoBanda::Sumario, QString(), 4, QString(), QString(), false, {}}};
    return LDef;
}

TEST(RelDefinicao, TudoQueSeGravaVoltaIgual)
{
    const TkvRelDefinicao LDef = Completa();
    const TkvRelDefinicao LLida = TkvRelDefinicao::Le(LDef.Grava());
    // On failure the written XML is printed, which shows whether the writer already left the
    // property out.
    EXPECT_TRUE(LLida == LDef) << LDef.Grava().toStdString();
    // These three look at nested values directly, so they hold even where operator== might pass
    // over a field: the company control inside the group, the text with its spaces, and the image
    // with its zero bytes.
    EXPECT_EQ(LLida.oDialogo.aControles[2].aFilhos[1].iSituacao, 5);
    EXPECT_EQ(LLida.aBandas[0].aObjetos[0].sTexto, LDef.aBandas[0].aObjetos[0].sTexto);
    EXPECT_EQ(LLida.aBandas[0].aObjetos[2].aImagem, LDef.aBandas[0].aObjetos[2].aImagem);

    // Each property changed alone makes a different definition: the comparison sees them all.
    TkvRelDefinicao LOutra = LDef;
    // aControles[3].aFilhos[0] is the OK button inside the panel; its result goes from 1 to 2, so
    // the comparison has to descend into children.
    LOutra.oDialogo.aControles[3].aFilhos[0].iResultado = 2;
    EXPECT_FALSE(LOutra == LDef);
    // Back to the full copy first, so that the next difference is the only one.
    LOutra = LDef;
    LOutra.aDados[0].aParametros[1].eTipo = TkvRelTipoParametro::Texto;
    EXPECT_FALSE(LOutra == LDef);
}

}  // namespace
