// The editor texts of the data dictionary: which control, layout and rules each yields, and
// that a text the form cannot use names its column.
#include "kvEditorDicionario.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the editor text and column type that go in, followed by the values
// expected in the interpreted field.
struct TCaso {
    // Becomes the last part of the test's name, so it has to be unique and made of ASCII letters,
    // digits and underscores.
    const char *sNome;
    const char *sEditor;
    TkvTipoCampo eTipoCampo;
    TkvTipoEditor eTipo;
    QStringList aArgumentos;
    // Expected display field. It is also one of the arguments when the text supplies it, and empty
    // otherwise.
    QString sCampoMostra;
    int iLargura;
    TkvNovoGrupo eGrupo;
    bool bVisivel;
    bool bEsquerda;
    bool bMaiusculas;
    bool bObrigatorio;
    bool bSomenteLeitura;
};

// Builds a visible column with a width of 120. Those two values are the defaults that show up in
// each row whose text does not change them. The text is read as UTF-8 because keys such as
// "Visível" have accents.
TkvCampoDicionario Campo(const char *psEditor)
{
    return TkvCampoDicionario{QStringLiteral("COLUNA"), QStringLiteral("Coluna"), 120, true, QString::fromUtf8(psEditor)};
}

class EditorDicionario : public testing::TestWithParam<TCaso> {};

}  // namespace

TEST_P(EditorDicionario, ControleLayoutERegras)
{
    const TCaso &C = GetParam();
    // The last argument says that the column exists in the query; the malformed-text test passes
    // false to get the error for a missing one.
    const TkvEditorCampo E = kvEditorDicionario::Interpreta(Campo(C.sEditor), C.eTipoCampo, true);
    EXPECT_EQ(E.eTipo, C.eTipo);
    EXPECT_EQ(E.aArgumentos, C.aArgumentos);
    EXPECT_EQ(E.sCampoMostra, C.sCampoMostra);
    EXPECT_EQ(E.iLargura, C.iLargura);
    EXPECT_EQ(E.eNovoGrupo, C.eGrupo);
    EXPECT_EQ(E.bVisivel, C.bVisivel);
    EXPECT_EQ(E.bAlinhaEsquerda, C.bEsquerda);
    EXPECT_EQ(E.bMaiusculas, C.bMaiusculas);
    EXPECT_EQ(E.bObrigatorio, C.bObrigatorio);
    EXPECT_EQ(E.bSomenteLeitura, C.bSomenteLeitura);
}

using N = TkvNovoGrupo;
using T = TkvTipoEditor;
// With an empty text the column type picks the control. The display field is the fourth argument
// of cmb, the third of cst and the first of emp: "cmb(t,c,d)" has three, so it stays empty. An
// unknown type yields no control instead of an error. Keys count only at the start of a line: "
// Tipo: int" and "xLargura: 9" are both ignored, leaving a text control 120 wide. Windows line
// ends must not spoil a value, so "Largura: 80" still gives 80.
INSTANTIATE_TEST_SUITE_P(
    Textos, EditorDicionario,
    testing::Values(
        TCaso{"vazio_texto", "", ftString, T::Texto, {}, {}, 120, N::Nenhum, true, false, false, false, false},
        TCaso{"vazio_inteiro", "", ftInteger, T::Inteiro, {}, {}, 120, N::Nenhum, true, false, false, false, false},
        TCaso{"vazio_decimal", "", ftDecimal, T::Valor, {}, {}, 120, N::Nenhum, true, false, false, false, false},
        TCaso{"vazio_datahora", "", ftDateTime, T::DataHora, {}, {}, 120, N::Nenhum, true, false, false, false, false},
        TCaso{"vazio_bytes", "", ftBlob, T::Nenhum, {}, {}, 120, N::Nenhum, true, false, false, false, false},
        TCaso{"cmb", "Tipo: cmb(vw_demo_exemplo, codexemplo, nome, v_exemplo)", ftInteger, T::Lookup,
              {"vw_demo_exemplo", "codexemplo", "nome", "v_exemplo"}, "v_exemplo", 120, N::Nenhum, true, false, false,
              false, false},
        TCaso{"cmb_sem_campo_mostra", "Tipo: cmb(t,c,d)", ftInteger, T::Lookup, {"t", "c", "d"}, {}, 120, N::Nenhum,
              true, false, false, false, false},
        TCaso{"cst", "Tipo: cst(vw_glb, 12, v_tipo)", ftInteger, T::Constante, {"vw_glb", "12", "v_tipo"}, "v_tipo",
              120, N::Nenhum, true, false, false, false, false},
        TCaso{"hmcst_antes_de_outros", "Tipo: hmcst(7)", ftInteger, T::ConstanteHM, {"7"}, {}, 120, N::Nenhum, true,
              false, false, false, false},
        TCaso{"emp", "Tipo: emp(v_empresa)", ftInteger, T::Empresa, {"v_empresa"}, "v_empresa", 120, N::Nenhum, true,
              false, false, false, false},
        TCaso{"funcao", "Tipo: funcao", ftInteger, T::Funcao, {}, {}, 120, N::Nenhum, true, false, false, false, false},
        TCaso{"bool", "Tipo: bool", ftInteger, T::SimNao, {}, {}, 120, N::Nenhum, true, false, false, false, false},
        TCaso{"tipo_desconhecido", "Tipo: xyz", ftString, T::Nenhum, {}, {}, 120, N::Nenhum, true, false, false, false,
              false},
        TCaso{"regras", "Tipo: txt\nLargura: 300\nMaiúsculas: sim\nObrigatório: sim\nSomenteLeitura: sim\n"
                        "Horizontal: esquerda",
              ftString, T::Texto, {}, {}, 300, N::Nenhum, true, true, true, true, true},
        TCaso{"obrigatorio_nao", "Obrigatório: não", ftString, T::Texto, {}, {}, 120, N::Nenhum, true, false, false,
              false, false},
        // The first line with a value wins: an empty "Visível:" gives way to the next one.
        TCaso{"visivel_duas_linhas", "Visível:\nVisível: não", ftString, T::Texto, {}, {}, 120, N::Nenhum, false,
              false, false, false, false},
        TCaso{"chave_com_texto_antes", " Tipo: int\nxLargura: 9", ftString, T::Texto, {}, {}, 120, N::Nenhum, true,
              false, false, false, false},
        TCaso{"linhas_windows", "Tipo: int\r\nLargura: 80\r\n", ftString, T::Inteiro, {}, {}, 80, N::Nenhum, true,
              false, false, false, false},
        TCaso{"abas", "NovoGrupo: abas", ftString, T::Texto, {}, {}, 120, N::Abas, true, false, false, false, false},
        TCaso{"horizontal", "NovoGrupo: horizontal", ftString, T::Texto, {}, {}, 120, N::Horizontal, true, false,
              false, false, false},
        TCaso{"vertical", "NovoGrupo: vertical", ftString, T::Texto, {}, {}, 120, N::Vertical, true, false, false,
              false, false}),
    [](const testing::TestParamInfo<TCaso> &pInfo) { return std::string(pInfo.param.sNome); });

// The dictionary's own flag decides visibility while the text is silent, and a "Visível" line
// overrides it. The table above covers a visible column hidden by its text; this covers the
// opposite direction.
TEST(EditorDicionario, VisivelPadraoVemDoDicionario)
{
    TkvCampoDicionario LCampo = Campo("");
    LCampo.bVisivel = false;
    EXPECT_FALSE(kvEditorDicionario::Interpreta(LCampo, ftString, true).bVisivel);
    LCampo.sEditor = QStringLiteral("Visível: sim");
    EXPECT_TRUE(kvEditorDicionario::Interpreta(LCampo, ftString, true).bVisivel);
}

TEST(EditorDicionario, TextoMalFormadoNomeiaAColuna)
{
    // Each text breaks one rule. A cmb takes three or four arguments, so two lack the description
    // column and five are too many, while "f x" is not a usable field name. The group of a cst
    // must be a number. The last row has a valid, empty text and fails only because the column is
    // not in the query.
    const struct {
        const char *sEditor;
        const char *sTrecho;
        bool bCampoExiste;
    } CCasos[] = {
        {"Largura: abc", "Largura \"abc\" não é um número", true},
        {"Tipo: cmb(tabela, codigo", "parênteses", true},
        {"Tipo: cmb(tabela, codigo)", "coluna da descrição", true},
        {"Tipo: cmb(t, c, d, f, extra)", "argumentos demais", true},
        {"Tipo: cmb(t, c, d, f x)", "campo de exibição", true},
        {"Tipo: cst(vw, grupo)", "não é um número", true},
        {"NovoGrupo: diagonal", "NovoGrupo \"diagonal\"", true},
        {"", "não existe na consulta", false},
    };
    for (const auto &LCaso : CCasos) {
        try {
            kvEditorDicionario::Interpreta(Campo(LCaso.sEditor), ftString, LCaso.bCampoExiste);
            // Reached only when the text was accepted, which is the failure this test looks for.
            ADD_FAILURE() << "aceitou: " << LCaso.sEditor;
        } catch (const EkvEditorDicionario &E) {
            const QString LsMensagem = QString::fromUtf8(E.what());
            // The message has to begin with the column name set in Campo, so that whoever
            // maintains the dictionary can find the wrong entry among many.
            EXPECT_TRUE(LsMensagem.startsWith(QStringLiteral("Editor da coluna COLUNA"))) << E.what();
            // Only a fragment is compared, enough to tell which rule was broken without fixing the
            // full wording.
            EXPECT_TRUE(LsMensagem.contains(QString::fromUtf8(LCaso.sTrecho))) << E.what();
        }
    }
}

TEST(EditorDicionario, NomesSQL)
{
    // Dollar, hash, underscore and digits are accepted after the first character, and case does
    // not matter.
    for (const char *LsNome : {"vw_demo_exemplo", "CodExemplo", "a$b#1"})
        EXPECT_TRUE(kvEditorDicionario::NomeSQLValido(QLatin1String(LsNome))) << LsNome;
    // Refused are the empty name, a leading digit, and any space, semicolon, hyphen, quote or
    // parenthesis, characters that could end a name and begin other SQL. The dot is refused as
    // well, so a name qualified by its schema does not pass.
    for (const char *LsNome : {"", "1tabela", "a b", "x;drop table y", "t--", "\"T\"", "a.b", "nome)"})
        EXPECT_FALSE(kvEditorDicionario::NomeSQLValido(QLatin1String(LsNome))) << LsNome;
}
