-- NFS-e issuing establishments of the demo: Kova Serviços in Rio de Janeiro (first engine
-- generation), Kova Segurança in São Paulo (second generation; a city the library does not serve).
INSERT INTO gxr.glb_empresafat (codempresa, codestadocidade, inscricaomunicipal, versaoenvio) VALUES
  (1, 3304557, '12.345-6', 1),
  (2, 3550308, '98.765-4', 2);
