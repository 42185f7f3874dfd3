/*
 * Shows the certificates it is given in a read-only grid and hands back the thumbprint of the row
 * the user accepts. Grid row i and list entry i are the same certificate, because the rows are
 * filled in list order and sorting is not switched on; Escolhido relies on this to map the current
 * row back to the list. Escolhe wraps the building, the modal run and the result.
 */
#include "NFSE_EscolhaCertificado.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString FormataCNPJ(const QString &psCNPJ)
{
    // Only a 14-character value is punctuated, and other lengths are shown as they came:
    // 12345678000195 becomes 12.345.678/0001-95.
    if (psCNPJ.size() != 14)
        return psCNPJ;
    return psCNPJ.left(2) + '.' + psCNPJ.mid(2, 3) + '.' + psCNPJ.mid(5, 3) + '/' + psCNPJ.mid(8, 4) + '-' + psCNPJ.right(2);
}
} // namespace

TFNFSEEscolhaCertificado::TFNFSEEscolhaCertificado(const QList<TkvCertificado> &plCertificados, QWidget *poPai)
    : QDialog(poPai), FlCertificados(plCertificados)
{
    setObjectName(QStringLiteral("FNFSEEscolhaCertificado"));
    setWindowTitle(QStringLiteral("Selecione o certificado digital"));
    auto *loLayout = new QVBoxLayout(this);
    loLayout->addWidget(new QLabel(QStringLiteral("Certificados válidos da instalação:"), this));
    FpGrade = new QTableWidget(int(plCertificados.size()), 4, this);
    FpGrade->setObjectName(QStringLiteral("grdCertificados"));
    FpGrade->setHorizontalHeaderLabels({QStringLiteral("Titular"), QStringLiteral("CNPJ"), QStringLiteral("Validade"),
                                        QStringLiteral("Número de série")});
    FpGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FpGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    FpGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FpGrade->verticalHeader()->hide();
    for (int i = 0; i < plCertificados.size(); ++i) {
        const TkvCertificado &loCertificado = plCertificados[i];
        FpGrade->setItem(i, 0, new QTableWidgetItem(loCertificado.Titular()));
        FpGrade->setItem(i, 1, new QTableWidgetItem(FormataCNPJ(loCertificado.CNPJ())));
        // Both ends are converted to local time before the date is cut out, so a limit near
        // midnight shows the day as it falls here.
        FpGrade->setItem(i, 2, new QTableWidgetItem(loCertificado.ValidoDe().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"))
                                                     + QStringLiteral(" a ")
                                                     + loCertificado.ValidoAte().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"))));
        FpGrade->setItem(i, 3, new QTableWidgetItem(loCertificado.Serie()));
    }
    FpGrade->resizeColumnsToContents();
    FpGrade->horizontalHeader()->setStretchLastSection(true);
    loLayout->addWidget(FpGrade);
    auto *loBotoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    loBotoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Selecionar"));
    loBotoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(loBotoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(loBotoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FpGrade, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    loLayout->addWidget(loBotoes);
    resize(720, 260);
}

QString TFNFSEEscolhaCertificado::Escolhido() const
{
    const int liLinha = FpGrade->currentRow();
    // A grid can have a current row with nothing selected, so both are checked. Accepting without
    // a selection gives an empty string, which a caller of Escolhe cannot tell from a cancel.
    return liLinha >= 0 && liLinha < FlCertificados.size() && FpGrade->selectionModel()->hasSelection()
               ? FlCertificados[liLinha].Thumbprint()
               : QString();
}

QString TFNFSEEscolhaCertificado::Escolhe(const QList<TkvCertificado> &plCertificados, QWidget *poPai)
{
    TFNFSEEscolhaCertificado loDialogo(plCertificados, poPai);
    return loDialogo.exec() == QDialog::Accepted ? loDialogo.Escolhido() : QString();
}
