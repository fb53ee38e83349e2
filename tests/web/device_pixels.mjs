// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page shows in device pixels: a screenshot at the page's device pixel
// ratio, decoded in the page itself, compared with the picture the program drew.
// The canvas's place comes from the layout (its bounding box), not from the script.

// The canvas's and the stage's boxes in device pixels, unrounded, and the picture's:
// at the canvas's corner, of the size the page says (the canvas may be a few device
// pixels larger, black there: compareShown checks that).
export function deviceBoxes(page) {
  return page.evaluate(() => {
    const ratio = window.devicePixelRatio;
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.left * ratio, y: r.top * ratio, width: r.width * ratio, height: r.height * ratio };
    };
    const screen = document.querySelector("#screen");
    const [width, height] = screen.dataset.picture.split(" ").map(Number);
    return { ratio, canvas: box(screen), picture: { ...box(screen), width, height },
             room: box(document.querySelector("#stage")) };
  });
}

// From now on the page keeps the picture as it stood before each one the program
// hands over (see compareShown); startProgram calls it as the program starts.
export function keepThePictureBefore(page) {
  return page.evaluate(() => {
    const module = window.aulaPage.run?.module;
    if (!module || module.keepsThePictureBefore) return;
    const present = module.onPresent;
    module.onPresent = (...args) => {
      const { width, height, data } = window.aulaPage.picture;
      if (data) window.pictureBeforeLast = { width, height, data: data.slice() };
      present(...args);
    };
    module.keepsThePictureBefore = true;
  });
}

// Compares the screenshot with the picture the program drew, shown in rect (device pixels):
//   "blocks": every picture pixel is an exact k x k block of its colour;
//   "centres": the device pixel at the centre of every picture pixel has its colour.
// The rest of the canvas, outside rect, must be black.
// The page draws each picture into its canvases at once, but the browser's compositor
// may put a frame on the screen later than the page's own frames, by more than a frame
// or two on a loaded machine, and no web API tells when: the screenshot may show the
// picture as it was before the last one the program handed over (a cursor blink behind).
// Either is a picture the page drew, and each must be shown exactly; that every picture
// is drawn into the canvases right is the business of the tests that read the canvases.
// Returns {wrong, first, changed}: changed when the program handed the page a picture
// meanwhile (a blink), or so shortly before that the compositor may not show it yet.
export async function compareShown(page, rect, how, canvasRect = rect) {
  await keepThePictureBefore(page);
  await page.evaluate(async () => {
    const presents = window.aulaPage.presents;
    await new Promise((shown) => requestAnimationFrame(() => requestAnimationFrame(shown)));
    const { width, height, data } = window.aulaPage.picture;
    window.pictureBeforeShot = { width, height, data: data.slice(), presents };
    window.pictureBehindShot = window.pictureBeforeLast;
  });
  const png = (await page.screenshot({ scale: "device" })).toString("base64");
  return page.evaluate(async ({ png, rect, how, canvasRect }) => {
    const latest = window.pictureBeforeShot;
    const behind = window.pictureBehindShot;
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
                                           { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const shot = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    shot.drawImage(bitmap, 0, 0);
    const shown = shot.getImageData(0, 0, bitmap.width, bitmap.height);
    const later = window.aulaPage.picture;
    const changed = window.aulaPage.presents !== latest.presents ||
                    later.data.some((value, i) => value !== latest.data[i]);
    const rgb = (data, width, x, y) => {
      const at = (y * width + x) * 4;
      return (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
    };
    const mismatch = (picture) => {
      let wrong = 0;
      let first = "";
      const check = (x, y, sx, sy) => {
        const want = rgb(picture.data, picture.width, sx, sy);
        const got = rgb(shown.data, shown.width, x, y);
        if (got === want) return;
        if (wrong++ === 0) first = `device ${x},${y} (picture ${sx},${sy}): ${got.toString(16)} for ${want.toString(16)}`;
      };
      if (how === "blocks") {
        const k = rect.width / picture.width;
        for (let y = 0; y < rect.height; ++y) {
          for (let x = 0; x < rect.width; ++x) check(rect.x + x, rect.y + y, Math.floor(x / k), Math.floor(y / k));
        }
      } else {
        for (let sy = 0; sy < picture.height; ++sy) {
          const y = rect.y + Math.floor(((2 * sy + 1) * rect.height) / (2 * picture.height));
          for (let sx = 0; sx < picture.width; ++sx) {
            check(rect.x + Math.floor(((2 * sx + 1) * rect.width) / (2 * picture.width)), y, sx, sy);
          }
        }
      }
      for (let y = canvasRect.y; y < canvasRect.y + canvasRect.height; ++y) {
        for (let x = canvasRect.x; x < canvasRect.x + canvasRect.width; ++x) {
          const inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
          if (!inside && rgb(shown.data, shown.width, x, y) !== 0 && wrong++ === 0) first = `device ${x},${y} is not black`;
        }
      }
      return { wrong, first };
    };
    let { wrong, first } = mismatch(latest);
    if (wrong > 0 && behind && behind.width === latest.width && behind.height === latest.height &&
        mismatch(behind).wrong === 0) {
      wrong = 0;  // a blink behind, and exact
    }
    return { wrong, first, changed, shotWidth: shown.width, shotHeight: shown.height };
  }, { png, rect, how, canvasRect });
}

// compareShown until the canvas held still during the screenshot.
export async function compareSettled(page, rect, how, canvasRect = rect) {
  let result;
  for (let attempt = 0; attempt < 10; ++attempt) {
    result = await compareShown(page, rect, how, canvasRect);
    if (!result.changed) return result;
  }
  return result;
}
