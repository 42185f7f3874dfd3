/*
 * Runs a list of documents through the customer module, one line after the other, in a modal
 * dialog. Processar splits the typed text, swaps the text box for a result grid and writes each
 * line's outcome beside its document. The loop runs in the interface thread and handles pending
 * events after each line, which is how a click on the cancel button gets in during a run.
 * FbProcessando tells Cancelar whether to stop the run or close the dialog, and FbCancelado
 * carries the request back to the loop.
 */
#include "gxrcliente_lote.h"

#include "gxrcliente.h"
#include "kvClienteTextos.h"

#include "KOVAMensagem.h"
#include "kvErroBanco.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFCTCL_cliente_lote::TFCTCL_cliente_lote(TdmCTCL_Cliente *poModulo, QWidget *poPai)
    : QDialog(poPai)
    , lbRelacao(new QLabel(QStringLiteral("Relação de clientes a incluir (colocar um CNPJ ou CPF por linha):")))
    , mmDocumentos(new QPlainTextEdit)
    , ckCompletar(new QCheckBox(QStringLiteral("Completar dados antes de gravar")))
    , btnProcessar(new QPushButton(QStringLiteral("Processar inclusão")))
    , btnCancelar(new QPushButton(QStringLiteral("Cancelar")))
    , pbProgresso(new QProgressBar)
    , grResultado(new QTableWidget(0, 2))
    , FpModulo(poModulo)
{
    setObjectName(QStringLiteral("FCTCL_cliente_lote"));
    setWindowTitle(QStringLiteral("Inclusão de clientes em lote"));
    mmDocumentos->setObjectName(QStringLiteral("mmDocumentos"));
    ckCompletar->setObjectName(QStringLiteral("ckCompletar"));
    btnProcessar->setObjectName(QStringLiteral("btnProcessar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setFormat(QStringLiteral("Incluindo..."));
    pbProgresso->hide();
    grResultado->setObjectName(QStringLiteral("grResultado"));
    grResultado->setHorizontalHeaderLabels({QStringLiteral("CNPJ/CPF"), QStringLiteral("Resultado")});
    grResultado->setColumnWidth(0, 150);
    grResultado->horizontalHeader()->setStretchLastSection(true);
    grResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grResultado->hide();
    // The widgets were created without a parent; this layout, set on the dialog, makes the dialog
    // their parent, so they are destroyed with it.
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->addWidget(lbRelacao);
    LpLayout->addWidget(mmDocumentos, 1);
    LpLayout->addWidget(grResultado, 1);
    LpLayout->addWidget(ckCompletar);
    LpLayout->addWidget(pbProgresso);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addStretch();
    LpBotoes->addWidget(btnProcessar);
    LpBotoes->addWidget(btnCancelar);
    LpLayout->addLayout(LpBotoes);
    connect(btnProcessar, &QPushButton::clicked, this, &TFCTCL_cliente_lote::Processar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFCTCL_cliente_lote::Cancelar);
    resize(620, 480);
}

void TFCTCL_cliente_lote::Execute()
{
    exec();
}

void TFCTCL_cliente_lote::Cancelar()
{
    // During a run the click just raises the flag. The loop reads it before taking the next line,
    // so the current document is finished first.
    if (FbProcessando)
        FbCancelado = true;
    else
        reject();
}

void TFCTCL_cliente_lote::Processar()
{
    QStringList LslLinhas = mmDocumentos->toPlainText().split(QLatin1Char('\n'));
    // Text ending in a line break splits into one extra empty element: two documents with a final
    // break give three, and the last is dropped. Blank lines in the middle stay and get their own
    // result.
    if (!LslLinhas.isEmpty() && LslLinhas.constLast().trimmed().isEmpty())
        LslLinhas.removeLast();
    // The second test catches text made of several blank lines, of which just one was removed
    // above.
    if (LslLinhas.isEmpty() || mmDocumentos->toPlainText().trimmed().isEmpty()) {
        TFkvMensagem::Validacao(windowTitle(), QString(), lbRelacao->text() + QStringLiteral(" informe ao menos um documento."));
        return;
    }
    // The loop handles events, so an enabled button could start Processar again inside itself. The
    // check box is locked too because it is read anew for each line.
    btnProcessar->setEnabled(false);
    ckCompletar->setEnabled(false);
    pbProgresso->setRange(0, int(LslLinhas.size()));
    pbProgresso->setValue(0);
    pbProgresso->show();
    grResultado->setRowCount(int(LslLinhas.size()));
    for (int LiLinha = 0; LiLinha < LslLinhas.size(); ++LiLinha) {
        // The items of every row are created before the loop, which calls item() and uses the
        // result without testing for null.
        grResultado->setItem(LiLinha, 0, new QTableWidgetItem(LslLinhas[LiLinha].trimmed()));
        grResultado->setItem(LiLinha, 1, new QTableWidgetItem);
    }
    mmDocumentos->hide();
    grResultado->show();
    FbProcessando = true;
    FbCancelado = false;
    FiLinhas = int(LslLinhas.size());
    FiErros = 0;
    for (int LiLinha = 0; LiLinha < LslLinhas.size() && !FbCancelado; ++LiLinha) {
        const QString LsDocumento = kvClienteTextos::DocumentoDaLinha(LslLinhas[LiLinha]);
        grResultado->item(LiLinha, 0)->setText(LsDocumento);
        QString LsResultado;
        if (LsDocumento.isEmpty()) {
            LsResultado = QStringLiteral("Linha em branco");
        } else {
            try {
                LsResultado = FpModulo ? FpModulo->IncluiDoLote(LsDocumento, ckCompletar->isChecked())
                                       : QStringLiteral("Sem o módulo de clientes");
            } catch (const EkvErroBanco &E) {
                // Database errors have their own handler so that Texto() is shown. Either handler
                // counts the error and lets the loop go on with the next line.
                ++FiErros;
                LsResultado = QStringLiteral("Erro: ") + E.Texto();
            } catch (const std::exception &E) {
                ++FiErros;
                LsResultado = QStringLiteral("Erro: ") + QString::fromUtf8(E.what());
            }
        }
        grResultado->item(LiLinha, 1)->setText(LsResultado.left(200));
        grResultado->scrollToItem(grResultado->item(LiLinha, 1));
        pbProgresso->setValue(LiLinha + 1);
        // Repaints the grid and the bar and delivers a waiting click on the cancel button, which
        // the loop condition then sees.
        QApplication::processEvents();
    }
    FbProcessando = false;
    pbProgresso->hide();
    btnCancelar->setText(QStringLiteral("Fechar"));
    TFkvMensagem::Mensagem(windowTitle(), QStringLiteral("Processo de inclusão finalizado."),
                           kvClienteTextos::TextoResumoLote(FiLinhas, FiErros));
}
