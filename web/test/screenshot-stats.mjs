// How much a screenshot shows: distinct colours (each channel in 32 steps) and the share of the most
// common one. A blank or single-colour frame has a handful of colours and one covering nearly all.
// The picture is decoded by the page itself (the browser already has a PNG decoder).
export async function screenshotStats(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = ((data[i] >> 3) << 10) | ((data[i + 1] >> 3) << 5) | (data[i + 2] >> 3);
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    const dominant = Math.max(...counts.values());
    return { colors: counts.size, dominantShare: Number((dominant / (data.length / 4)).toFixed(3)) };
  }, Buffer.from(png).toString("base64"));
}
