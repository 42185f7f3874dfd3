-- Demo data: a working installation to click through.
INSERT INTO gxr.glb_usuario (codusuario, login, nome) VALUES
  (0,  'gxr_sistema', 'Sistema'),
  (1,  'admin',       'Administrador');

INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES
  ('CONTRATO_DIAFECHAPONTO', '15'),
  ('CCUSTO_CODCC.AUTOMATICO', '0'),
  ('FATURAMENTO_GRAVAXML', '0');
