#pragma once

// The demo environment of the stored-report tests: the access control and the lookups on the
// test's session, screen captures and the text of a prepared report.
#include "../principal/PrincipalTeste.h"

#include "KOVAControleAcesso.h"
#include "KOVALookupComboBox.h"
#include "kvRelDialogo.h"
#include "kvRelDocumento.h"

#include <QDir>
#include <QTest>
#include <QWidget>

// Saves a screen as a PNG in GXR_CAPTURAS, when set (for looking at the screens).
inline void Captura(QWidget &pTela, const char *psNome)
{
    const QString LsPasta = qEnvironmentVariable("GXR_CAPTURAS");
    if (LsPasta.isEmpty())
        return;
    pTela.show();
    QTest::qWait(50);
    pTela.grab().save(QDir(LsPasta).filePath(QLatin1String(psNome) + QStringLiteral(".png")));
}

inline QString TextoTodo(const TkvRelDocumento &pDoc)
{
    QStringList LaPaginas;
    for (int p = 0; p < pDoc.Paginas(); ++p)
        LaPaginas << pDoc.TextoPagina(p);
    return LaPaginas.join(u'\n');
}

// The demo environment for reports: access control on the session, lookups on it.
struct TAmbienteRelatorio : TPrincipalTeste {
    explicit TAmbienteRelatorio(const QString &psUsuario = QStringLiteral("admin")) : TPrincipalTeste(psUsuario)
    {
        dmPrincipal = dm.get();
        dm->kvControleAcesso->SetSession(dm->SessaoORCL);
        dm->kvControleAcesso->SetActive(true);
        TkvComboBoxLookupComum::DefineSessaoPadrao([this] { return dm->SessaoORCL; });
    }
    ~TAmbienteRelatorio()
    {
        TFkvRelDialogo::DefineResposta({});
        dmPrincipal = nullptr;
    }
};
