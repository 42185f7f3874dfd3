-- The demo's labour lawsuits: the entry "Processos Trabalhistas" (1340) under "Recursos
-- Humanos", held by the administrator and the group OPERAÇÕES (joão), maria none; the
-- registers; two lawsuits of the first company (one active, one archived) and one of the
-- second, with claimants, hearings, objects, phases, witnesses, values and settlements.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (1340, 960, 2, 55, 'Processos Trabalhistas', 'TdmJTR_Processo', 27, 1);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1340, 1), (1340, 11);

INSERT INTO gxr.jrt_foro (codforo, numerovara, constipovara, telefoneforo, enderecoforo, codestadocidade) VALUES
  (1, 12, 51, '(11) 3525-9000', 'Av. Marquês de São Vicente, 235', 3550308),
  (2, 3, 51, '(19) 3236-2100', 'Rua Barão de Jaguara, 901', 3509502);
INSERT INTO gxr.jrt_status (codstatus, nomestatus, consprocativo) VALUES
  (1, 'EM ANDAMENTO', 1), (2, 'AGUARDANDO AUDIÊNCIA', 1), (3, 'ARQUIVADO', 0), (4, 'REALIZADA', 1);
INSERT INTO gxr.jrt_tipoaudiencia (codtipoaudiencia, nometipoaudiencia, consagendamento) VALUES
  (1, 'AUDIÊNCIA INICIAL', 1), (2, 'AUDIÊNCIA DE INSTRUÇÃO', 1), (3, 'PRAZO PARA CONTESTAÇÃO', 1);
INSERT INTO gxr.jrt_tipoobjeto (codtipoobjeto, nometipoobjeto, consativo) VALUES
  (1, 'HORAS EXTRAS', 1), (2, 'ADICIONAL NOTURNO', 1), (3, 'VERBAS RESCISÓRIAS', 1), (4, 'DANO MORAL', 1),
  (5, 'INSALUBRIDADE', 0);
INSERT INTO gxr.jrt_tipoquitacao (codquitacao, nomequitacao, consemitespa, consdeprecursal, codplanoconta, constipoverba) VALUES
  (1, 'ACORDO JUDICIAL', 1, 0, 1005, NULL), (2, 'DEPÓSITO RECURSAL', 0, 1, 1005, NULL), (3, 'CUSTAS PROCESSUAIS', 1, 0, 1006, NULL);
INSERT INTO gxr.jrt_empadv (codempadv, nomeempadv, telefoneempadv, emailempadv) VALUES
  (1, 'MOURA & REIS ADVOGADOS', '(11) 3030-4040', 'contato@mourareis.adv.br'),
  (2, 'SILVEIRA ADVOCACIA TRABALHISTA', '(19) 3232-1010', 'juridico@silveira.adv.br');
INSERT INTO gxr.jrt_empadvusuario (codempadv, codusuario) VALUES (1, 1);
INSERT INTO gxr.jrt_advogado (codadvogado, nomeadvogado) VALUES
  (1, 'DR. CARLOS EDUARDO MATOS'), (2, 'DRA. FERNANDA LIMA'), (3, 'DR. RICARDO PONTES');
INSERT INTO gxr.jrt_formarelatorio (codformarelatorio, ordem, titulo, constipopergunta, opcoes) VALUES
  (1, 1, 'Houve controle de ponto no período?', 2, 'SIM;NÃO;PARCIAL'),
  (2, 2, 'Resumo da defesa', 1, NULL);

INSERT INTO gxr.jrt_processo (codprocesso, codforo, numprocesso, codempadv, codstatus, nomeadvogado, dtdistribuicao,
                              dtprontuario, dtcontrafe, dtarquivomorto, vlcausa, consgraurisco, constipofinal, codccusto)
  OVERRIDING SYSTEM VALUE VALUES
  (1, 1, '1000123-45.2026.5.02.0012', 1, 2, 'DR. CARLOS EDUARDO MATOS', '2026-03-02', '2026-03-05', '2026-03-10', NULL,
   85000, 22, 41, 1),
  (2, 2, '0010456-78.2025.5.15.0003', 2, 3, 'DRA. FERNANDA LIMA', '2025-06-10', '2025-06-12', '2025-06-20',
   '2026-05-30', 40000, 21, 42, 2),
  (3, 1, '1000999-11.2026.5.02.0012', 1, 1, 'DR. RICARDO PONTES', '2026-04-01', NULL, '2026-04-08', NULL,
   120000, 23, 41, 5);
SELECT setval(pg_get_serial_sequence('gxr.jrt_processo', 'codprocesso'), 100);
INSERT INTO gxr.jrt_processovalor (codprocesso, constipovalor, trabalhista, rescisorio) VALUES
  (1, 11, 30000, 8000), (1, 12, 0, 0), (1, 16, 20000, 5000),
  (2, 11, 15000, 3000), (2, 12, 9000, 2500), (2, 16, 10000, 2000),
  (3, 11, 50000, 12000), (3, 12, 0, 0), (3, 16, 30000, 0);
INSERT INTO gxr.jrt_processorecl (codprocessorecl, codprocesso, numreclamante, codfuncionario, re, nome, dtbaixa,
                                  funcao, dtadmissao, salario, conssexo, conspessoafisica, motivobaixa, dtnascimento)
  OVERRIDING SYSTEM VALUE VALUES
  (1, 1, 1, NULL, '0931', 'JOSÉ APARECIDO SOUZA', '2026-01-15', 'PORTEIRO', '2022-05-02', 2150, 1, 1,
   'DISPENSA SEM JUSTA CAUSA', '1980-07-21'),
  (2, 2, 1, NULL, '0877', 'MARIA DAS DORES COSTA', '2025-02-28', 'AUXILIAR DE LIMPEZA', '2021-03-01', 1650, 2, 1,
   'PEDIDO DE DEMISSÃO', '1975-11-03'),
  (3, 3, 1, NULL, '2044', 'ANTÔNIO CARLOS DIAS', '2026-02-20', 'VIGILANTE', '2019-08-12', 2900, 1, 1,
   'DISPENSA SEM JUSTA CAUSA', '1984-02-14');
SELECT setval(pg_get_serial_sequence('gxr.jrt_processorecl', 'codprocessorecl'), 100);
INSERT INTO gxr.jrt_processoaudiencia (codprocesso, dhaudiencia, codtipoaudiencia, descricao, codstatus) VALUES
  (1, '2027-01-20 14:30', 1, 'LEVAR CARTÕES DE PONTO', 2),
  (1, '2027-03-15 10:00', 2, 'TESTEMUNHAS DA EMPRESA', 2),
  (2, '2025-09-10 09:00', 1, 'ACORDO PROPOSTO', 4),
  (3, '2027-02-05 13:00', 1, NULL, 2);
INSERT INTO gxr.jrt_processoobjeto (codprocesso, codtipoobjeto) VALUES
  (1, 1), (1, 2), (1, 3), (2, 1), (2, 3), (3, 1), (3, 4);
INSERT INTO gxr.jrt_processofase (codprocesso, item, dtfase, descricao) VALUES
  (1, 1, '2026-03-10', 'CITAÇÃO RECEBIDA'), (1, 2, '2026-04-02', 'CONTESTAÇÃO PROTOCOLADA'),
  (2, 1, '2025-09-10', 'ACORDO HOMOLOGADO');
INSERT INTO gxr.jrt_processotestemunha (codprocesso, item, nome, observacao) VALUES
  (1, 1, 'PEDRO HENRIQUE ALVES', 'SUPERVISOR DO POSTO'), (2, 1, 'LÚCIA MENDES', 'ENCARREGADA');
INSERT INTO gxr.jrt_processolitis (codprocesso, codccusto, constipolitis) VALUES (1, 2, 8);
INSERT INTO gxr.jrt_processorelatorio (codprocesso, codformarelatorio, resposta) VALUES (1, 1, 'PARCIAL');
INSERT INTO gxr.jrt_processoreclquita (codprocessorecl, codprocesso, item, codquitacao, descricao, dtpagamento, nominal,
                                       codfornecedor, valortrabalhista, valorrescisorio) VALUES
  (2, 2, 1, 2, 'DEPÓSITO PARA RECURSO', '2025-08-01', 'CAIXA ECONÔMICA FEDERAL', 2, 9000, 2500),
  (1, 1, 1, 2, 'DEPÓSITO RECURSAL', '2026-05-10', 'CAIXA ECONÔMICA FEDERAL', 2, 4000, 0);
