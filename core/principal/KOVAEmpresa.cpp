/*
 * Loads one company row in the constructor, after which the object only answers from its own
 * fields.
 */
#include "KOVAEmpresa.h"

#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

TkovaEmpresa::TkovaEmpresa(int piCodigo, TkvOracleSession *poSessao)
{
    // Every field keeps its default from the header: codes 0, texts empty, not blocked.
    if (piCodigo <= 0 || !poSessao)
        return;
    TkvOracleDataSet LConsulta;
    LConsulta.SetSession(poSessao);
    LConsulta.SetSQL(QStringLiteral("SELECT * from vw_glb_empresa where CodEmpresa=:CODEMPRESA"));
    LConsulta.SetVariable(QStringLiteral("CODEMPRESA"), piCodigo);
    LConsulta.Open();
    if (LConsulta.IsEmpty())
        return;
    auto LCampo = [&](const char *psNome) -> TkvCampo & { return LConsulta.FieldByName(QLatin1String(psNome)); };
    // Assigned only once a row was found, so a code other than 0 tells the caller that the company
    // was loaded.
    FiCOdEmpresa = piCodigo;
    FiCodEmpresaMatriz = int(LCampo("CODMATRIZ").AsInteger());
    FsNomeEmpresa = LCampo("NOME").AsString();
    FsApelidoEmpresa = LCampo("APELIDO").AsString();
    FsCNPJEmpresa = LCampo("DOCUMENTO").AsString();
    FiCodIBGECidade = int(LCampo("CODIBGECIDADE").AsInteger());
    FsCidade = LCampo("END_CIDADE").AsString().toUpper();
    FsEstado = LCampo("END_ESTADO").AsString().toUpper();
    FiGrupo = int(LCampo("CODEMPRESAGRUPO").AsInteger());
    fbBloqueada = LCampo("CONSSITUACAO").AsInteger() == 54;
}
