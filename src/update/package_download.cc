/*
 * Streams a package over HTTP into a private file and returns its bytes from memory.
 * download_package opens the file, then lends one Transfer record to two libcurl callbacks:
 * receive checks and stores each chunk, and check_stopping ends the transfer on request. The
 * callbacks can only tell libcurl to stop, so they leave the reason in the record, and
 * download_package turns it into an error afterwards. The descriptor used for writing is also the
 * one read back.
 */
#include "update/package_download.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

#include "files/file_descriptor.h"
#include "files/replace_file.h"
#include "update/feed.h"

namespace talmo::update {
namespace {

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Shared by the callbacks during one curl_easy_perform. The references and the descriptor are
// borrowed, so their owners must outlive the call. A refused_status of 0 means that no response
// body was turned away.
struct Transfer {
  CURL* handle;
  int fd;
  const DownloadLimits& limits;
  const ChunkCallback& on_chunk;
  const std::atomic<bool>& stopping;
  std::uint64_t received = 0;
  long refused_status = 0;
  bool oversize = false;
  bool write_failed = false;
};

// libcurl reports -1 when the response gave no length, as with a chunked body; that becomes
// nullopt.
std::optional<std::uint64_t> content_length(CURL* handle) {
  curl_off_t length = -1;
  if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK ||
      length < 0) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(length);
}

bool is_success(long status) { return status >= 200 && status <= 299; }

// Returning less than the chunk's size makes libcurl end the transfer.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* target) {
  auto& transfer = *static_cast<Transfer*>(target);
  const std::size_t length = size * count;
  long status = 0;
  curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status);
  // An error page must not end up in the package file or count as progress, so its first chunk
  // ends the transfer.
  if (!is_success(status)) {
    transfer.refused_status = status;
    return 0;
  }
  const auto announced = content_length(transfer.handle);
  // The announced length stops an oversize package before anything is written; the running total
  // catches a body without one. With a cap of 65536, 61440 received plus a chunk of 4096 still
  // passes, and one byte more is refused.
  if ((announced && *announced > transfer.limits.max_bytes) ||
      transfer.received + length > transfer.limits.max_bytes) {
    transfer.oversize = true;
    return 0;
  }
  if (!files::write_all(transfer.fd, std::string_view(data, length))) {
    transfer.write_failed = true;
    return 0;
  }
  // Counted only once written, so `received` is the file's exact length, which read_back relies
  // on.
  transfer.received += length;
  transfer.on_chunk(length, announced);
  return length;
}

// libcurl calls this at least once a second, also while no data arrives.
int check_stopping(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A non-zero answer makes curl_easy_perform return CURLE_ABORTED_BY_CALLBACK.
  return static_cast<Transfer*>(target)->stopping.load() ? 1 : 0;
}

Result<files::FileDescriptor> open_private_file(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // create_directories leaves an existing folder's mode alone, so the mode is set each time.
  if (error || ::chmod(file.parent_path().c_str(), 0700) != 0) {
    return AppError::update_error("cannot prepare the download folder " +
                                  file.parent_path().string());
  }
  // O_RDWR lets read_back use this same descriptor, O_TRUNC drops leftovers of an earlier
  // download, and O_NOFOLLOW refuses a symbolic link in the file's place.
  files::FileDescriptor fd(
      ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  // The mode given to open applies only to a newly created file; this covers one that was already
  // there.
  if (!fd.valid() || ::fchmod(fd.get(), 0600) != 0) {
    return AppError::update_error("cannot open the download file: " +
                                  std::string(std::strerror(errno)));
  }
  return fd;
}

Result<std::vector<unsigned char>> read_back(int fd, std::uint64_t size) {
  std::vector<unsigned char> bytes(size);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // pread takes its own offset, so reading starts at 0 although the writes left the descriptor
    // at the end.
    const ssize_t read =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (read < 0 && errno == EINTR) continue;
    // Zero means the file is shorter than what was written; failing here avoids returning a tail
    // of zero bytes.
    if (read <= 0) return AppError::update_error("cannot read the downloaded package back");
    done += static_cast<std::size_t>(read);
  }
  return bytes;
}

}  // namespace

Result<std::vector<unsigned char>> download_package(const std::string& url,
                                                    const std::filesystem::path& private_file,
                                                    const DownloadLimits& limits,
                                                    const ChunkCallback& on_chunk,
                                                    const std::atomic<bool>& stopping) {
  if (!is_allowed_package_url(url)) {
    return AppError::update_error("the update package address is not https");
  }
  auto fd = open_private_file(private_file);
  if (!fd) return std::move(fd).error();

  // libcurl's global setup has to precede the first handle, and call_once makes concurrent
  // downloads wait for it.
  static std::once_flag curl_ready;
  std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  // libcurl keeps a pointer to this list without copying it, so it must live until the transfer
  // ends.
  const std::unique_ptr<curl_slist, ListDeleter> headers(
      curl_slist_append(nullptr, "Accept: application/octet-stream"));
  if (!easy || !headers) return AppError::update_error("could not create an HTTP handle");
  CURL* const h = easy.get();
  Transfer transfer{h, fd->get(), limits, on_chunk, stopping};
  char error_text[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Release hosts often redirect to storage; a redirect may only lead to https.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for timeouts, which does not suit a program with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect_timeout.count()));
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stall_timeout.count()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(limits.total_timeout.count()));
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  // The progress callback is off by default; without this line `stopping` would go unnoticed
  // during the transfer.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, check_stopping);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl_easy_perform(h);
  long status = transfer.refused_status;
  // A response without a body never reaches receive, so its status has to be asked from the
  // handle.
  if (status == 0) curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // Every refusal by receive reaches this point as the same libcurl write error, so the recorded
  // reasons are examined before the general code.
  if (transfer.oversize) {
    return AppError::update_error("the update package is larger than " +
                                  std::to_string(limits.max_bytes) + " bytes");
  }
  if (code == CURLE_ABORTED_BY_CALLBACK) return AppError::update_error("the download was stopped");
  if (transfer.write_failed) return AppError::update_error("cannot write the download file");
  // A 404 with a body arrives through refused_status, an empty 404 through CURLE_OK. A failed
  // connection has status 0 and an error code, so it falls through to libcurl's own message.
  if (!is_success(status) && (code == CURLE_OK || transfer.refused_status != 0)) {
    return AppError::update_error("Download request failed with status: " + std::to_string(status));
  }
  if (code != CURLE_OK) {
    return AppError::update_error(error_text[0] != '\0' ? std::string(error_text)
                                                        : std::string(curl_easy_strerror(code)));
  }
  auto package = read_back(fd->get(), transfer.received);
  // The bytes live on in memory only: the file is not needed any more.
  std::error_code ignored;
  // A failed removal is ignored because the bytes are already complete in memory.
  std::filesystem::remove(private_file, ignored);
  return package;
}

}  // namespace talmo::update
