/*
 * Asks for the inspector to replace and his substitute in a dialog, then hands both keys to a
 * callback; the database change itself is the callback's work. SelecionaMudanca stores the
 * callback in a new dialog, shows it and deletes it before returning. A change in either lookup
 * re-evaluates the confirm button, and a click on that button runs the callback before the dialog
 * closes. A process-wide hook, when set, takes the place of the modal loop.
 */
#include "postos_MudaInspetor.h"

#include "KOVALookupComboBox.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returned by reference so that DefineAoAbrir can replace the stored hook; while it is empty,
// dialogs open normally.
std::function<void(TFCTCL_Postos_MudaInspetor &)> &AoAbrir()
{
    static std::function<void(TFCTCL_Postos_MudaInspetor &)> LfAoAbrir;
    return LfAoAbrir;
}

TkvComboBoxLookup *Inspetor(const char *psNome)
{
    auto *LpLookup = new TkvComboBoxLookup;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetSQLText(QStringLiteral("SELECT i.IdPostoInspetor, i.v_ApelidoInspetor FROM vw_ctcl_postoinspetor i "
                                        "WHERE i.BoolAtivo = 1 ORDER BY i.v_ApelidoInspetor"));
    LpLookup->Validador().SetPodeVazio(false);
    LpLookup->setMinimumWidth(260);
    return LpLookup;
}

}  // namespace

TFCTCL_Postos_MudaInspetor::TFCTCL_Postos_MudaInspetor(QWidget *poPai)
    : QDialog(poPai)
    , edAntigo(Inspetor("edAntigo"))
    , edNovo(Inspetor("edNovo"))
    , btnConfirmar(new QPushButton(QStringLiteral("Confirmar")))
    , btnCancelar(new QPushButton(QStringLiteral("Cancelar")))
{
    setObjectName(QStringLiteral("FCTCL_Postos_MudaInspetor"));
    setWindowTitle(QStringLiteral("Mudança de Inspetor em lote"));
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *LpItens = new QFormLayout;
    LpItens->addRow(QStringLiteral("Inspetor a ser substituído:"), edAntigo);
    LpItens->addRow(QStringLiteral("Inspetor substituto:"), edNovo);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    LpBotoes->addWidget(btnConfirmar);
    LpBotoes->addWidget(btnCancelar);
    auto *LpRaiz = new QVBoxLayout(this);
    LpRaiz->addLayout(LpItens);
    LpRaiz->addLayout(LpBotoes);
    connect(edAntigo, &TkvComboBoxLookupComum::ValorMudou, this, [this] { AtualizaConfirmar(); });
    connect(edNovo, &TkvComboBoxLookupComum::ValorMudou, this, [this] { AtualizaConfirmar(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        if (FoProcessa)
            FoProcessa(edAntigo->EditValue(), edNovo->EditValue());
        accept();
    });
    // No ValorMudou has fired yet, so without this call the button would start enabled over two
    // unchosen lookups.
    AtualizaConfirmar();
}

void TFCTCL_Postos_MudaInspetor::AtualizaConfirmar()
{
    const QVariant LvAntigo = edAntigo->EditValue();
    const QVariant LvNovo = edNovo->EditValue();
    // Compared as text, so a key held as the number 7 and one held as "7" count as the same
    // inspector.
    btnConfirmar->setEnabled(!LvAntigo.isNull() && !LvNovo.isNull() && LvAntigo.toString() != LvNovo.toString());
}

void TFCTCL_Postos_MudaInspetor::DefineAoAbrir(std::function<void(TFCTCL_Postos_MudaInspetor &)> pfAoAbrir)
{
    AoAbrir() = std::move(pfAoAbrir);
}

void TFCTCL_Postos_MudaInspetor::SelecionaMudanca(TProcessa poFuncaoProcessa)
{
    auto *LpDialogo = new TFCTCL_Postos_MudaInspetor(QApplication::activeWindow());
    LpDialogo->FoProcessa = std::move(poFuncaoProcessa);
    // The hook must finish with the dialog before it returns, since the dialog is deleted right
    // after.
    if (AoAbrir())
        AoAbrir()(*LpDialogo);
    else
        LpDialogo->exec();
    delete LpDialogo;
}
