// Reads a Lottie clip of the embedded assets. XMLHttpRequest, because fetch() cannot reach the
// program's own scheme. A missing clip is answered with the page itself, which does not parse.
export function loadClip(path: string): Promise<unknown> {
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open('GET', path);
    request.responseType = 'text';
    request.onload = () => {
      if (request.status < 200 || request.status >= 300) {
        reject(new Error(`clip ${path} answered ${request.status}`));
        return;
      }
      try {
        resolve(JSON.parse(request.responseText));
      } catch (error) {
        reject(error);
      }
    };
    request.onerror = () => reject(new Error(`clip ${path} failed to load`));
    request.send();
  });
}
