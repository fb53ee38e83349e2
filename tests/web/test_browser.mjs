// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One headless Chromium and one server of the built page for a whole test file.
import { after, before } from "node:test";
import { join } from "node:path";
import { launchBrowser, serveFolder } from "./browser.mjs";

// Registers the file's before and after hooks; the result holds browser and server.
export function pageUnderTest() {
  const shared = {};
  before(async () => {
    shared.server = await serveFolder(join(process.env.AULA_WEB_BUILD, "page"));
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}
