-- WQM's demo scorecard: managers, processes, perspectives and one indicator of each kind of
-- scope and orientation, with meters and users, so that the "Parametrização" menu opens on data.
INSERT INTO durn.ctr_auxi_regiao (codregiao, nomeregiao, nomepessoa, nomegerente) VALUES
  (1, 'Regional Capital', NULL, 'Carlos Menezes'),
  (2, 'Regional Interior', 'Patrícia Lima', 'Patrícia Lima'),
  (3, 'Regional Litoral', NULL, 'Rogério Alves');
INSERT INTO durn.ctr_cont_ccusto (codcc, nomecc, consativo) VALUES
  (101, 'Limpeza - Capital', 1), (102, 'Segurança - Campinas', 1), (103, 'Jardinagem', 1), (199, 'Encerrado', 0);
INSERT INTO durn.ctr_auxi_diretorias (coddiretoria, nomediretoria) VALUES
  (0, '(sem diretoria)'), (1, 'Diretoria Operacional'), (2, 'Diretoria Financeira'), (3, 'Diretoria Comercial');

INSERT INTO gxr.wqm_bsc_gestor (codgestor, nomegestor, cargo, consativo) VALUES
  (1, 'Helena Prado', 'Diretora de Operações', 1),
  (2, 'Marcos Teixeira', 'Gerente de Qualidade', 1),
  (3, 'Sílvia Rocha', 'Supervisora de Campo', 1),
  (4, 'Otávio Nunes', 'Gerente Financeiro (desligado)', 0);
INSERT INTO gxr.wqm_bsc_processo (codprocesso, nomeprocesso, apelidoprocesso, codgestoradm, codgestorresp,
                                  codgestoroper, consativo, constipoopr) VALUES
  (1, 'Prestação de serviços de limpeza', 'LIMPEZA', 1, 2, 3, 1, 51),
  (2, 'Gestão financeira', 'FINANCEIRO', 1, 1, 2, 1, 52),
  (3, 'Planejamento estratégico', 'ESTRATEGIA', 1, 1, 1, 1, 50);
-- Colours as stored: red in the low byte (blue * 65536 + green * 256 + red).
INSERT INTO gxr.wqm_bsc_perspectiva (codperspectiva, nomeperspectiva, codigocor) VALUES
  (1, 'Financeira', 32768), (2, 'Clientes', 16711680), (3, 'Processos internos', 33023),
  (4, 'Aprendizado e crescimento', 8388736);
INSERT INTO gxr.wqm_bsc_indicador (codindicador, codprocesso, codperspectiva, consativo, nomeindicador,
                                   descricaoformula, observacao, codusuario, consformaacuml, consformamedida,
                                   consabrangencia, consorientacao, consmedicao, numrealizacaoano, formula,
                                   codempresa) VALUES
  (1, 1, 3, 1, 'Postos cobertos no mês', 'Postos cobertos / postos contratados * 100', NULL, 3, 2, 11, 22, 30, 40,
   12, 'M1 / M2 * 100', 1),
  (2, 2, 1, 1, 'Inadimplência de clientes', 'Calculada pelo contas a receber', NULL, 1, 2, 11, 20, 31, 41, 12, NULL, 1),
  (3, 1, 2, 1, 'Horas de atraso na reposição', 'Horas entre a falta e a reposição', NULL, 3, 1, 14, 23, 32, 40,
   12, 'M1', 1),
  (4, 3, 4, 1, 'Treinamentos por diretoria', 'Treinamentos realizados', NULL, 1, 1, 10, 25, 30, 40, 4, 'M1', 1);
INSERT INTO gxr.wqm_bsc_indicadorabrang (codindicador, codinterno, nomeabrangencia, anoreferencia, metapiso, metateto)
SELECT i, c, n, y, p, t
  FROM (VALUES (1, 1, 'Regional Capital', 95, NULL), (1, 2, 'Regional Interior', 92.5, NULL),
               (2, 1, 'KOVA', NULL, 3.5), (2, 2, 'KOVA SEG', NULL, 4),
               (3, 101, 'Limpeza - Capital', 0.5, 2), (3, 102, 'Segurança - Campinas', 0.25, 1.5),
               (4, 1, 'Diretoria Operacional', 6, NULL)) AS a(i, c, n, p, t)
 CROSS JOIN (VALUES (date_part('year', CURRENT_DATE)::numeric - 1), (date_part('year', CURRENT_DATE)::numeric)) AS y(y);
INSERT INTO gxr.wqm_bsc_indicadormed (codindicador, ordem, titulomedidor, observacao) VALUES
  (1, 1, 'Postos cobertos', 'Postos com funcionário no turno'),
  (1, 2, 'Postos contratados', 'Postos dos contratos ativos'),
  (3, 1, 'Horas de atraso', NULL),
  (4, 1, 'Treinamentos realizados', NULL);
INSERT INTO gxr.wqm_bsc_indicadorusuario (codindicador, codusuario, conspodelancar) VALUES
  (1, 3, 1), (1, 2, 0), (3, 3, 1), (4, 1, 1);
