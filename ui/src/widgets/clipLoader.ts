// Reads a Lottie clip of the embedded assets. XMLHttpRequest, because fetch() cannot reach the
// program's own scheme.
export function loadClip(path: string): Promise<unknown> {
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open('GET', path);
    request.responseType = 'text';
    request.onload = () => {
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
