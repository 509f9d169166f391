// Heteronyms: words whose sound changes with the sense (project /ˈprɒdʒekt/ "dự án", /prəˈdʒekt/
// "dự kiến"). A card gives one transcription, so every meaning it teaches and every part of speech
// it lists must be a sense of that sound. Run: node --test data/test/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const dataDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const read = (path) => JSON.parse(readFileSync(join(dataDir, path), 'utf8'));
const entries = [
  ...read('oxford.json').map((e) => ({ ...e, pos: e.type, group: e.cefr })),
  ...read('topic_decks.json').map((e) => ({ ...e, pos: e.type, group: e.topic })),
  ...read('toeic_bands.json').map((e) => ({ ...e, group: e.band })),
];

// The learners' dictionaries' forms of each sense: [part of speech, British, American, how a
// Vietnamese meaning of that sense begins]. A sense without meanings here is named only by its part
// of speech.
const N = 'noun';
const V = 'verb';
const ADJ = 'adjective';
const ADV = 'adverb';
const PREP = 'preposition';
const HETERONYMS = {
  abstract: [[ADJ, '/ˈæbstrækt/', '/ˈæbstrækt/', /^trừu tượng/], [N, '/ˈæbstrækt/', '/ˈæbstrækt/', /^(bản )?tóm tắt/],
    [V, '/æbˈstrækt/', '/æbˈstrækt/', /^(tách|rút) ra/]],
  abuse: [[N, '/əˈbjuːs/', '/əˈbjuːs/', /^(sự lạm dụng|sự ngược đãi|lời lăng mạ)/], [V, '/əˈbjuːz/', '/əˈbjuːz/', /^(lạm dụng|ngược đãi|lăng mạ)/]],
  accent: [[N, '/ˈæksənt/', '/ˈæksent/', /^(giọng|trọng âm|dấu)/], [V, '/ækˈsent/', '/ˈæksent/', /^nhấn/]],
  addict: [[N, '/ˈædɪkt/', '/ˈædɪkt/', /^người nghiện/], [V, '/əˈdɪkt/', '/əˈdɪkt/', /^làm nghiện/]],
  address: [[N, '/əˈdres/', '/ˈædres/', /^địa chỉ/], [V, '/əˈdres/', '/əˈdres/', /^(giải quyết|phát biểu|gửi)/]],
  advocate: [[N, '/ˈædvəkət/', '/ˈædvəkət/', /^(người ủng hộ|người bênh vực|luật sư)/],
    [V, '/ˈædvəkeɪt/', '/ˈædvəkeɪt/', /^(ủng hộ|chủ trương|bênh vực|tán thành)/]],
  approximate: [[ADJ, '/əˈprɒksɪmət/', '/əˈprɑːksɪmət/', /^(xấp xỉ|gần đúng)$/], [V, '/əˈprɒksɪmeɪt/', '/əˈprɑːksɪmeɪt/', /^(gần với|ước chừng)/]],
  attribute: [[N, '/ˈætrɪbjuːt/', '/ˈætrəbjuːt/', /^(thuộc tính|phẩm chất|đặc tính)/], [V, '/əˈtrɪbjuːt/', '/əˈtrɪbjuːt/', /^(cho là do|quy cho)/]],
  bow: [[V, '/baʊ/', '/baʊ/', /^(cúi|sự cúi)/], [N, '/baʊ/', '/baʊ/', /^(sự cúi|mũi tàu)/], [N, '/bəʊ/', '/boʊ/', /^(cái )?(cung|nơ|vĩ)/]],
  buffet: [[N, '/ˈbʊfeɪ/', '/bəˈfeɪ/', /^(tiệc|bữa|quầy)/], [V, '/ˈbʌfɪt/', '/ˈbʌfət/', /^(xô đẩy|vùi dập)/]],
  close: [[ADJ, '/kləʊs/', '/kloʊs/', /^(gần|thân)/], [ADV, '/kləʊs/', '/kloʊs/', /^gần/], [V, '/kləʊz/', '/kloʊz/', /^đóng/]],
  combine: [[V, '/kəmˈbaɪn/', '/kəmˈbaɪn/', /^(kết hợp|phối hợp|gộp)/], [N, '/ˈkɒmbaɪn/', '/ˈkɑːmbaɪn/', /^(máy gặt|tổ hợp)/]],
  compliment: [[N, '/ˈkɒmplɪmənt/', '/ˈkɑːmplɪmənt/', /^(lời khen|lời ca ngợi|lời chúc)/], [V, '/ˈkɒmplɪment/', '/ˈkɑːmplɪment/', /^(khen|ca ngợi)/]],
  compound: [[N, '/ˈkɒmpaʊnd/', '/ˈkɑːmpaʊnd/', /^(hợp chất|khu nhà|từ ghép)/], [ADJ, '/ˈkɒmpaʊnd/', '/ˈkɑːmpaʊnd/', /^(kép|ghép|phức)/],
    [V, '/kəmˈpaʊnd/', '/kəmˈpaʊnd/', /^(làm trầm trọng|pha trộn)/]],
  compress: [[N, '/ˈkɒmpres/', '/ˈkɑːmpres/', /^(gạc|miếng đắp)/], [V, '/kəmˈpres/', '/kəmˈpres/', /^(nén|ép)/]],
  conduct: [[V, '/kənˈdʌkt/', '/kənˈdʌkt/', /^(tiến hành|chỉ huy|dẫn|thực hiện)/], [N, '/ˈkɒndʌkt/', '/ˈkɑːndʌkt/', /^(hạnh kiểm|cách cư xử|sự tiến hành)/]],
  conflict: [[N, '/ˈkɒnflɪkt/', '/ˈkɑːnflɪkt/', /^(cuộc )?(xung đột|mâu thuẫn)$/], [V, '/kənˈflɪkt/', '/kənˈflɪkt/', /^(mâu thuẫn với|trái ngược|xung khắc)/]],
  content: [[ADJ, '/kənˈtent/', '/kənˈtent/', /^(hài lòng|mãn nguyện|bằng lòng)/], [N, '/ˈkɒntent/', '/ˈkɑːntent/', /^(nội dung|hàm lượng|mục lục)/]],
  contest: [[V, '/kənˈtest/', '/kənˈtest/', /^(phản đối|khiếu nại|tranh)/], [N, '/ˈkɒntest/', '/ˈkɑːntest/', /^cuộc (thi|tranh|đấu)/]],
  contract: [[N, '/ˈkɒntrækt/', '/ˈkɑːntrækt/', /^hợp đồng$/], [V, '/kənˈtrækt/', '/kənˈtrækt/', /^(co lại|ký hợp đồng|mắc)/]],
  contrast: [[N, '/ˈkɒntrɑːst/', '/ˈkɑːntræst/', /^(sự|độ) (tương phản|trái ngược)/], [V, '/kənˈtrɑːst/', '/kənˈtræst/', /^(tương phản|đối chiếu|so sánh)/]],
  convert: [[V, '/kənˈvɜːt/', '/kənˈvɜːrt/', /^(chuyển đổi|cải tạo|cải đạo|đổi)/], [N, '/ˈkɒnvɜːt/', '/ˈkɑːnvɜːrt/', /^người (cải đạo|theo)/]],
  convict: [[V, '/kənˈvɪkt/', '/kənˈvɪkt/', /^(kết án|tuyên bố có tội)/], [N, '/ˈkɒnvɪkt/', '/ˈkɑːnvɪkt/', /^(người bị kết án|tù nhân|phạm nhân)/]],
  decrease: [[N, '/ˈdiːkriːs/', '/ˈdiːkriːs/', /^sự (giảm|suy giảm)/], [V, '/dɪˈkriːs/', '/dɪˈkriːs/', /^(làm )?giảm/]],
  defect: [[N, '/ˈdiːfekt/', '/ˈdiːfekt/', /^(lỗi|khuyết điểm|khiếm khuyết|khuyết tật)/], [V, '/dɪˈfekt/', '/dɪˈfekt/', /^(đào tẩu|bỏ trốn)/]],
  delegate: [[N, '/ˈdelɪɡət/', '/ˈdeləɡət/', /^(đại biểu|người đại diện)/], [V, '/ˈdelɪɡeɪt/', '/ˈdeləɡeɪt/', /^(ủy quyền|ủy thác|giao)/]],
  desert: [[N, '/ˈdezət/', '/ˈdezərt/', /^sa mạc/], [V, '/dɪˈzɜːt/', '/dɪˈzɜːrt/', /^(bỏ rơi|ruồng bỏ|đào ngũ|rời bỏ)/]],
  discount: [[N, '/ˈdɪskaʊnt/', '/ˈdɪskaʊnt/', /^(sự )?(giảm giá|chiết khấu)/], [V, '/dɪsˈkaʊnt/', '/ˈdɪskaʊnt/', /^(bỏ qua|coi nhẹ|không tin)/]],
  document: [[N, '/ˈdɒkjʊmənt/', '/ˈdɑːkjʊmənt/', /^(tài liệu|văn bản)/], [V, '/ˈdɒkjʊment/', '/ˈdɑːkjʊment/', /^ghi (lại|chép)/]],
  download: [[N, '/ˈdaʊnləʊd/', '/ˈdaʊnloʊd/', /^(bản|sự|tệp) tải xuống/], [V, '/ˌdaʊnˈləʊd/', '/ˈdaʊnloʊd/', /^tải (xuống|về)$/]],
  downstairs: [[ADJ, '/ˈdaʊnsteəz/', '/ˈdaʊnsterz/', /^(\(ở\) |ở |thuộc )?tầng dưới/], [ADV, '/ˌdaʊnˈsteəz/', '/ˌdaʊnˈsterz/', /^((ở|xuống) )?tầng dưới|^dưới nhà/],
    [N, '/ˌdaʊnˈsteəz/', '/ˌdaʊnˈsterz/']],
  elaborate: [[ADJ, '/ɪˈlæbərət/', '/ɪˈlæbərət/', /^(công phu|tỉ mỉ|phức tạp|kỹ lưỡng)/],
    [V, '/ɪˈlæbəreɪt/', '/ɪˈlæbəreɪt/', /^(trình bày chi tiết|giải thích thêm|nói thêm)/]],
  escort: [[V, '/ɪˈskɔːt/', '/ɪˈskɔːrt/', /^(hộ tống|dẫn đi|đi kèm)/], [N, '/ˈeskɔːt/', '/ˈeskɔːrt/', /^(người|đoàn|sự) hộ tống/]],
  essay: [[N, '/ˈeseɪ/', '/ˈeseɪ/', /^bài (tiểu )?luận/], [V, '/eˈseɪ/', '/eˈseɪ/', /^thử/]],
  estimate: [[V, '/ˈestɪmeɪt/', '/ˈestɪmeɪt/', /^(ước tính|ước lượng)$/], [N, '/ˈestɪmət/', '/ˈestɪmət/', /^(sự ước tính|ước tính|bản báo giá|bản dự toán)$/]],
  excuse: [[N, '/ɪkˈskjuːs/', '/ɪkˈskjuːs/', /^(lời bào chữa|cớ|lý do|lời xin lỗi)$/], [V, '/ɪkˈskjuːz/', '/ɪkˈskjuːz/', /^(tha lỗi|thứ lỗi|miễn cho|bào chữa)/]],
  experiment: [[N, '/ɪkˈsperɪmənt/', '/ɪkˈsperɪmənt/', /^(cuộc |sự )?(thí nghiệm|thử nghiệm)$/], [V, '/ɪkˈsperɪment/', '/ɪkˈsperɪment/', /^(làm )?(thí nghiệm|thử nghiệm)$/]],
  export: [[N, '/ˈekspɔːt/', '/ˈekspɔːrt/', /^(hàng|sự) xuất khẩu/], [V, '/ɪkˈspɔːt/', '/ɪkˈspɔːrt/', /^xuất khẩu$/]],
  extract: [[N, '/ˈekstrækt/', '/ˈekstrækt/', /^(đoạn trích|chất chiết xuất|tinh chất)/], [V, '/ɪkˈstrækt/', '/ɪkˈstrækt/', /^(rút ra|nhổ|chiết xuất|trích)/]],
  frequent: [[ADJ, '/ˈfriːkwənt/', '/ˈfriːkwənt/', /^(thường xuyên|hay xảy ra)/], [V, '/frɪˈkwent/', '/frɪˈkwent/', /^(hay|thường|năng) lui tới/]],
  graduate: [[N, '/ˈɡrædʒuət/', '/ˈɡrædʒuət/', /^(người|sinh viên) tốt nghiệp/], [V, '/ˈɡrædʒueɪt/', '/ˈɡrædʒueɪt/', /^tốt nghiệp/]],
  house: [[N, '/haʊs/', '/haʊs/', /^(ngôi )?nhà/], [V, '/haʊz/', '/haʊz/', /^(chứa|lưu giữ|cung cấp chỗ ở)/]],
  impact: [[N, '/ˈɪmpækt/', '/ˈɪmpækt/', /^(tác động|ảnh hưởng|sự va chạm)$/], [V, '/ɪmˈpækt/', '/ɪmˈpækt/', /^(tác động|ảnh hưởng) (đến|tới)/]],
  implement: [[N, '/ˈɪmplɪmənt/', '/ˈɪmplɪmənt/', /^(dụng cụ|công cụ)/], [V, '/ˈɪmplɪment/', '/ˈɪmplɪment/', /^(thực hiện|thi hành|triển khai|áp dụng)/]],
  import: [[N, '/ˈɪmpɔːt/', '/ˈɪmpɔːrt/', /^(hàng|sự) nhập khẩu/], [V, '/ɪmˈpɔːt/', '/ɪmˈpɔːrt/', /^nhập khẩu$/]],
  increase: [[V, '/ɪnˈkriːs/', '/ɪnˈkriːs/', /^(làm )?tăng/], [N, '/ˈɪnkriːs/', '/ˈɪnkriːs/', /^sự tăng/]],
  inside: [[N, '/ɪnˈsaɪd/', '/ɪnˈsaɪd/', /^(mặt trong|phía trong|phần bên trong)$/], [PREP, '/ɪnˈsaɪd/', '/ɪnˈsaɪd/', /^(bên|ở|vào) trong$/],
    [ADV, '/ɪnˈsaɪd/', '/ɪnˈsaɪd/', /^(bên|ở|vào) trong$/], [ADJ, '/ˈɪnsaɪd/', '/ˈɪnsaɪd/', /^(\(thuộc\) )?(bên trong|nội bộ)$/]],
  insert: [[V, '/ɪnˈsɜːt/', '/ɪnˈsɜːrt/', /^(chèn|đưa vào|lắp vào|cho vào)/], [N, '/ˈɪnsɜːt/', '/ˈɪnsɜːrt/', /^(tờ rời|vật lồng vào|phụ trang)/]],
  intern: [[N, '/ˈɪntɜːn/', '/ˈɪntɜːrn/', /^thực tập sinh/], [V, '/ˈɪntɜːn/', '/ˈɪntɜːrn/', /^thực tập$/], [V, '/ɪnˈtɜːn/', '/ɪnˈtɜːrn/', /^(bắt )?giam/]],
  lead: [[V, '/liːd/', '/liːd/', /^dẫn/], [N, '/liːd/', '/liːd/', /^(sự dẫn đầu|vai chính|dây)/], [ADJ, '/liːd/', '/liːd/', /^(chính|chủ đạo)/],
    [N, '/led/', '/led/', /^(chì|than chì)/]],
  live: [[V, '/lɪv/', '/lɪv/', /^(sống|ở)$/], [ADJ, '/laɪv/', '/laɪv/', /^(trực tiếp|sống)$/], [ADV, '/laɪv/', '/laɪv/', /^trực tiếp$/]],
  minute: [[N, '/ˈmɪnɪt/', '/ˈmɪnət/', /^(phút|biên bản|chốc)/], [ADJ, '/maɪˈnjuːt/', '/maɪˈnuːt/', /^(nhỏ xíu|rất nhỏ|tỉ mỉ)/]],
  moderate: [[ADJ, '/ˈmɒdərət/', '/ˈmɑːdərət/', /^(vừa phải|ôn hòa|trung bình|điều độ)/], [V, '/ˈmɒdəreɪt/', '/ˈmɑːdəreɪt/', /^(điều tiết|làm dịu|kiềm chế|chủ trì)/]],
  nearby: [[ADJ, '/ˈnɪəbaɪ/', '/ˈnɪrbaɪ/', /^(gần đó|lân cận|gần bên)$/], [ADV, '/ˌnɪəˈbaɪ/', '/ˌnɪrˈbaɪ/', /^(ở gần|gần đây|gần đó)$/]],
  object: [[N, '/ˈɒbdʒekt/', '/ˈɑːbdʒekt/', /^(đồ vật|vật|mục tiêu|đối tượng|tân ngữ)/], [V, '/əbˈdʒekt/', '/əbˈdʒekt/', /^phản đối/]],
  outside: [[N, '/ˌaʊtˈsaɪd/', '/ˌaʊtˈsaɪd/', /^(mặt ngoài|phía ngoài|bên ngoài)$/], [ADV, '/ˌaʊtˈsaɪd/', '/ˌaʊtˈsaɪd/', /^((ở )?bên|ra) ngoài$/],
    [PREP, '/ˌaʊtˈsaɪd/', '/ˌaʊtˈsaɪd/', /^(ở )?bên ngoài$/], [ADJ, '/ˈaʊtsaɪd/', '/ˈaʊtsaɪd/', /^(\(thuộc\) )?(bên ngoài)$/]],
  overall: [[ADJ, '/ˌəʊvərˈɔːl/', '/ˌoʊvərˈɔːl/', /^(toàn bộ|tổng thể)$/], [ADV, '/ˌəʊvərˈɔːl/', '/ˌoʊvərˈɔːl/', /^(nhìn chung|nói chung)$/],
    [N, '/ˈəʊvərɔːl/', '/ˈoʊvərɔːl/', /^(áo khoác|quần yếm|áo choàng)/]],
  overhead: [[N, '/ˈəʊvəhed/', '/ˈoʊvərhed/', /^chi phí/], [ADJ, '/ˈəʊvəhed/', '/ˈoʊvərhed/', /^(ở )?trên (cao|đầu)$/],
    [ADV, '/ˌəʊvəˈhed/', '/ˌoʊvərˈhed/', /^(ở )?(phía )?trên (cao|đầu)$/]],
  overnight: [[ADV, '/ˌəʊvəˈnaɪt/', '/ˌoʊvərˈnaɪt/', /^(qua|trong) đêm$|^chỉ sau một đêm/], [ADJ, '/ˈəʊvənaɪt/', '/ˈoʊvərnaɪt/', /^(qua|trong) đêm$/]],
  perfect: [[ADJ, '/ˈpɜːfɪkt/', '/ˈpɜːrfɪkt/', /^(hoàn hảo|hoàn toàn|tuyệt)/], [V, '/pəˈfekt/', '/pərˈfekt/', /^(hoàn thiện|hoàn chỉnh|trau dồi)/]],
  permit: [[V, '/pəˈmɪt/', '/pərˈmɪt/', /^cho phép$/], [N, '/ˈpɜːmɪt/', '/ˈpɜːrmɪt/', /^giấy phép/]],
  present: [[N, '/ˈprezənt/', '/ˈprezənt/', /^(món quà|quà|hiện tại)$/], [ADJ, '/ˈprezənt/', '/ˈprezənt/', /^(có mặt|hiện tại|hiện nay)$/],
    [V, '/prɪˈzent/', '/prɪˈzent/', /^(trình bày|trao tặng|tặng|dẫn|giới thiệu|xuất trình)/]],
  produce: [[V, '/prəˈdjuːs/', '/prəˈduːs/', /^(sản xuất|tạo ra|gây ra|xuất trình)/], [N, '/ˈprɒdjuːs/', '/ˈproʊduːs/', /^(nông sản|sản vật)/]],
  progress: [[V, '/prəˈɡres/', '/prəˈɡres/', /^(tiến bộ|tiến triển|tiến lên)$/], [N, '/ˈprəʊɡres/', '/ˈprɑːɡres/', /^(sự tiến bộ|sự tiến triển|tiến độ)/]],
  project: [[N, '/ˈprɒdʒekt/', '/ˈprɑːdʒekt/', /^(dự án|đề án|công trình)/], [V, '/prəˈdʒekt/', '/prəˈdʒekt/', /^(dự kiến|dự báo|dự đoán|chiếu|phóng|nhô ra)/]],
  protest: [[N, '/ˈprəʊtest/', '/ˈproʊtest/', /^(cuộc biểu tình|sự phản đối)/], [V, '/prəˈtest/', '/prəˈtest/', /^(phản đối|biểu tình|phản kháng)/]],
  record: [[V, '/rɪˈkɔːd/', '/rɪˈkɔːrd/', /^(ghi|thu)/], [N, '/ˈrekɔːd/', '/ˈrekərd/', /^(kỷ lục|hồ sơ|đĩa|bản ghi)/], [ADJ, '/ˈrekɔːd/', '/ˈrekərd/', /^kỷ lục/]],
  refund: [[N, '/ˈriːfʌnd/', '/ˈriːfʌnd/', /^(tiền hoàn lại|sự hoàn tiền|khoản hoàn)/], [V, '/rɪˈfʌnd/', '/rɪˈfʌnd/', /^(hoàn lại|hoàn tiền|trả lại)/]],
  refuse: [[N, '/ˈrefjuːs/', '/ˈrefjuːs/', /^(rác|rác thải|đồ phế thải)$/], [V, '/rɪˈfjuːz/', '/rɪˈfjuːz/', /^(từ chối|khước từ|không chịu)/]],
  reject: [[V, '/rɪˈdʒekt/', '/rɪˈdʒekt/', /^(từ chối|bác bỏ|loại bỏ)/], [N, '/ˈriːdʒekt/', '/ˈriːdʒekt/', /^(hàng loại|thứ bị loại|phế phẩm)/]],
  rewrite: [[V, '/riːˈraɪt/', '/riˈraɪt/', /^viết lại$/], [N, '/ˈriːraɪt/', '/ˈriːraɪt/', /^(bản|sự) viết lại/]],
  row: [[N, '/rəʊ/', '/roʊ/', /^(hàng|dãy)/], [V, '/rəʊ/', '/roʊ/', /^chèo/], [N, '/raʊ/', '/raʊ/', /^(cuộc cãi|cãi nhau)/]],
  segment: [[N, '/ˈseɡmənt/', '/ˈseɡmənt/', /^(đoạn|phần|khúc|phân khúc|múi)$/], [V, '/seɡˈment/', '/ˈseɡment/', /^(phân đoạn|chia)/]],
  separate: [[ADJ, '/ˈseprət/', '/ˈseprət/', /^(riêng biệt|riêng|tách biệt)$/], [V, '/ˈsepəreɪt/', '/ˈsepəreɪt/', /^(tách ra|chia ra|chia|ly thân)$/]],
  subject: [[N, '/ˈsʌbdʒɪkt/', '/ˈsʌbdʒɪkt/', /^(môn|chủ đề|chủ ngữ|đối tượng)/], [ADJ, '/ˈsʌbdʒɪkt/', '/ˈsʌbdʒɪkt/', /^(phụ thuộc|dễ bị)/],
    [V, '/səbˈdʒekt/', '/səbˈdʒekt/', /^(bắt phải chịu|khuất phục)/]],
  survey: [[N, '/ˈsɜːveɪ/', '/ˈsɜːrveɪ/', /^(cuộc|sự) (khảo sát|điều tra|đo đạc)/], [V, '/səˈveɪ/', '/sərˈveɪ/', /^(khảo sát|điều tra|đo đạc)$/]],
  suspect: [[N, '/ˈsʌspekt/', '/ˈsʌspekt/', /^(nghi phạm|kẻ tình nghi|người bị tình nghi)/], [ADJ, '/ˈsʌspekt/', '/ˈsʌspekt/', /^(đáng ngờ|khả nghi)/],
    [V, '/səˈspekt/', '/səˈspekt/', /^(nghi ngờ|ngờ rằng|nghi)/]],
  tear: [[N, '/tɪə/', '/tɪr/', /^(giọt )?(nước mắt|lệ)/], [N, '/teə/', '/ter/', /^(chỗ|vết) rách/], [V, '/teə/', '/ter/', /^(xé|làm rách)/]],
  torment: [[V, '/tɔːˈment/', '/tɔːrˈment/', /^(dày vò|hành hạ|trêu chọc)/], [N, '/ˈtɔːment/', '/ˈtɔːrment/', /^(sự đau khổ|nỗi dằn vặt|nỗi đau|sự dày vò)/]],
  transfer: [[N, '/ˈtrænsfɜː/', '/ˈtrænsfɜːr/', /^sự chuyển/], [V, '/trænsˈfɜː/', '/trænsˈfɜːr/', /^(chuyển|chuyển khoản|chuyển nhượng|thuyên chuyển)$/]],
  transport: [[N, '/ˈtrænspɔːt/', '/ˈtrænspɔːrt/', /^(giao thông|phương tiện|sự vận chuyển)/], [V, '/trænˈspɔːt/', '/trænˈspɔːrt/', /^(vận chuyển|chuyên chở)$/]],
  underground: [[ADJ, '/ˈʌndəɡraʊnd/', '/ˈʌndərɡraʊnd/', /^(ngầm|dưới mặt đất|bí mật)$/], [N, '/ˈʌndəɡraʊnd/', '/ˈʌndərɡraʊnd/', /^tàu điện ngầm/],
    [ADV, '/ˌʌndəˈɡraʊnd/', '/ˌʌndərˈɡraʊnd/', /^(dưới lòng đất|một cách bí mật|bí mật)$/]],
  underline: [[V, '/ˌʌndəˈlaɪn/', '/ˌʌndərˈlaɪn/', /^(gạch (chân|dưới)|nhấn mạnh)$/], [N, '/ˈʌndəlaɪn/', '/ˈʌndərlaɪn/', /^đường gạch/]],
  update: [[N, '/ˈʌpdeɪt/', '/ˈʌpdeɪt/', /^(bản|thông tin|sự) cập nhật/], [V, '/ˌʌpˈdeɪt/', '/ˌʌpˈdeɪt/', /^cập nhật$/]],
  upgrade: [[N, '/ˈʌpɡreɪd/', '/ˈʌpɡreɪd/', /^(sự|bản) nâng cấp/], [V, '/ʌpˈɡreɪd/', '/ʌpˈɡreɪd/', /^nâng cấp$/]],
  upload: [[V, '/ˌʌpˈləʊd/', '/ˈʌploʊd/', /^tải lên$/], [N, '/ˈʌpləʊd/', '/ˈʌploʊd/', /^(bản|sự) tải lên/]],
  upset: [[V, '/ʌpˈset/', '/ʌpˈset/', /^làm (buồn|khó chịu|đảo lộn|rối)/], [ADJ, '/ʌpˈset/', '/ʌpˈset/', /^(buồn|khó chịu|lo lắng)/],
    [N, '/ˈʌpset/', '/ˈʌpset/', /^(sự đảo lộn|sự khó chịu|rối loạn|trận thua bất ngờ)/]],
  upstairs: [[ADJ, '/ˈʌpsteəz/', '/ˈʌpsterz/', /^(\(ở\) |ở |thuộc )?tầng trên$/], [ADV, '/ˌʌpˈsteəz/', '/ˌʌpˈsterz/', /^((ở|lên) )?(tầng trên|lầu)$/],
    [N, '/ˌʌpˈsteəz/', '/ˌʌpˈsterz/', /^tầng trên$/]],
  use: [[V, '/juːz/', '/juːz/', /^(dùng|sử dụng)$/], [N, '/juːs/', '/juːs/', /^(sự sử dụng|công dụng|cách dùng|việc sử dụng)/]],
  wind: [[N, '/wɪnd/', '/wɪnd/', /^gió/], [V, '/waɪnd/', '/waɪnd/', /^(cuộn|quấn|lên dây|uốn khúc)/]],
  worldwide: [[ADJ, '/ˈwɜːldwaɪd/', '/ˈwɜːrldwaɪd/', /^(toàn cầu|(trên )?(khắp|toàn) thế giới)$/],
    [ADV, '/ˌwɜːldˈwaɪd/', '/ˌwɜːrldˈwaɪd/', /^(trên )?(khắp|toàn) thế giới$/]],
  wound: [[N, '/wuːnd/', '/wuːnd/', /^vết thương/], [V, '/wuːnd/', '/wuːnd/', /^làm (bị thương|tổn thương)/]],
};

const spoken = (word) => word.replace(/\s*\([^)]*\)/g, '').trim().toLowerCase();
const cards = entries.filter((e) => e.phon_br && HETERONYMS[spoken(e.word)]);
const sounds = (e) => ([, br, am]) => br === e.phon_br && am === e.phon_n_am;

test('english: a heteronym card lists only the parts of speech its transcription sounds', () => {
  assert.ok(cards.length >= 150);
  const bad = [];
  for (const e of cards) {
    for (const pos of (e.pos ?? '').split(', ')) {
      const senses = HETERONYMS[spoken(e.word)].filter(([p]) => p === pos);
      if (senses.length && !senses.some(sounds(e))) bad.push(`${e.word} (${e.group}) ${e.phon_br} ${e.phon_n_am}: not the ${pos}`);
    }
  }
  assert.deepEqual(bad, []);
});

// Each meaning is read as one of the word's senses; where it could be several, the card's parts of
// speech decide (live "sống": the verb /lɪv/, the adjective /laɪv/).
test('english: every meaning of a heteronym card is a sense of its transcription', () => {
  const bad = [];
  for (const e of cards) {
    const senses = HETERONYMS[spoken(e.word)];
    const listed = (e.pos ?? '').split(', ');
    for (const meaning of e.meaning_vi.split(/[;,]\s*/).map((m) => m.trim())) {
      const matched = senses.filter(([, , , begins]) => begins?.test(meaning));
      const own = matched.filter(([pos]) => listed.includes(pos));
      const taught = own.length ? own : matched;
      if (!taught.length) bad.push(`${e.word} (${e.group}): "${meaning}" is none of its known senses`);
      else if (!taught.every(sounds(e))) bad.push(`${e.word} (${e.group}) ${e.phon_br}: "${meaning}" sounds ${taught.map(([, br]) => br).join(' or ')}`);
    }
  }
  assert.deepEqual(bad, []);
});

// The generator's table of per-part-of-speech forms and this one name the same words, so a heteronym
// the generator knows is checked here too.
test('english: every word the generator treats as a heteronym is in the table', () => {
  const { words } = read('content/ipa-senses.json');
  const differing = Object.entries(words)
    .filter(([, forms]) => new Set(Object.values(forms).map((f) => JSON.stringify(f))).size > 1)
    .map(([word]) => word);
  assert.deepEqual(differing.filter((w) => !HETERONYMS[w]), []);
});

// What the sources say of the words (written by the generator, as the sources stay outside the
// project): the parts of speech the CEFR rows give each CEFR entry, and for every word whose
// dictionary forms differ, its forms and parts of speech.
const sources = read('generator/source-senses.json');
// Rows whose part of speech is wrong for the word: "LEVEL|headword|pos" -> [the word's, why]; a row
// read as the everyday sense and its own ([[pos, own], why], counter) still owes its own.
const slips = read('content/source-slips.json');
const readAs = (key) => [slips[key][0]].flat();
const slipped = new Set(Object.keys(slips).filter((k) => !readAs(k).includes(k.split('|')[2])).map((k) => k.toLowerCase()));
const CONTENT_POS = new Set([N, V, ADJ, ADV]);
// The cards that teach `word` as `pos` in the sound of that sense, when the table knows it.
const cardsOf = new Map();
for (const e of entries) cardsOf.set(spoken(e.word), [...(cardsOf.get(spoken(e.word)) ?? []), e]);
const teaching = (word, pos) => (cardsOf.get(word) ?? []).filter((e) => (e.pos ?? '').split(', ').includes(pos))
  .filter((e) => {
    const forms = (HETERONYMS[word] ?? []).filter(([p]) => p === pos);
    return !forms.length || forms.some(sounds(e));
  });

// A learner of a level meets the word as that level uses it: quiet is an A1 adjective before it is
// a B2 noun, so A1 teaches the adjective even though B2 holds the word.
test('english: every part of speech the sources give a CEFR word is taught at that level, in that deck, in its sound, slips aside', () => {
  const missing = new Set();
  for (const [key, parts] of Object.entries(sources.levels)) {
    const [level, word] = key.split('|');
    for (const pos of parts) {
      const taught = teaching(word, pos).filter((e) => e.group === level);
      if (!slipped.has(`${level}|${word}|${pos}`) && !taught.length) missing.add(`${word} (${pos}, ${level})`);
    }
  }
  // A heteronym outside the CEFR list (TOEIC excuse, decrease) loses no sense either.
  for (const [word, { pos: parts }] of Object.entries(sources.words)) {
    if (!HETERONYMS[word] || !cardsOf.has(word)) continue;
    for (const pos of parts) {
      const slip = [...slipped].some((k) => k.endsWith(`|${word}|${pos}`));
      if (!slip && !teaching(word, pos).length) missing.add(`${word} (${pos})`);
    }
  }
  assert.deepEqual([...missing], []);
});

test('english: every source slip gives its reason and is needed', () => {
  const bad = [];
  for (const [key, [, reason]] of Object.entries(slips)) {
    const [level, headword, wrong] = key.toLowerCase().split('|');
    const rows = sources.levels[`${level}|${headword}`] ?? sources.toeic_levels[`${level}|${headword}`] ?? [];
    if (!reason) bad.push(`${key}: no reason`);
    if (!rows.includes(wrong)) bad.push(`${key}: no such row`);
    if (slipped.has(key.toLowerCase()) && teaching(headword, wrong).length) bad.push(`${key}: a card teaches it`);
  }
  assert.deepEqual(bad, []);
});

// Words whose dictionaries give forms differing in stress or sound that serve every part of speech
// alike, so one card may teach them together, with the dictionaries' reason.
const ALL_SENSES = 'the variants are free variants of every sense';
const SAME_SOUND = {
  adult: `${ALL_SENSES} (British /ˈædʌlt/ beside /əˈdʌlt/)`, amateur: `${ALL_SENSES} (the ending /tə/, /tʃə/, /tɜː/)`,
  auction: `American ${ALL_SENSES} (/ɑː/ and /ɔː/)`, average: `${ALL_SENSES} (two or three syllables)`,
  bomb: `American ${ALL_SENSES} (/ɑː/ and /ɔː/)`, chauffeur: `American ${ALL_SENSES} (stress on chauf- or -feur)`,
  color: `American ${ALL_SENSES}`, cough: `American ${ALL_SENSES} (/ɑː/ and /ɔː/)`,
  encounter: `American ${ALL_SENSES} (a dropped /t/)`, finance: `${ALL_SENSES} (fə-, fɪ- or faɪ-)`,
  landscape: `${ALL_SENSES} (with or without /d/)`, whisper: `American ${ALL_SENSES} (/w/ and /hw/)`, concrete: 'the dictionaries stress con- for every sense; a stressed -crete is a rare variant',
  contact: 'the dictionaries stress con- for every sense; a stressed -tact is a rare variant of the verb', cost: `American ${ALL_SENSES} (/ɑː/ and /ɔː/)`,
  debut: `American ${ALL_SENSES} (stress on de- or -but)`, dial: `${ALL_SENSES} (one or two syllables)`,
  eccentric: `American ${ALL_SENSES} (a secondary stress on ec-)`, exit: `${ALL_SENSES} (/ɡz/ and /ks/)`,
  favorite: `${ALL_SENSES} (two or three syllables)`, fine: 'CMUdict\'s second form is the Italian word fine (music)',
  general: `${ALL_SENSES} (two or three syllables)`, honk: `American ${ALL_SENSES} (/ɑː/ and /ɔː/)`,
  intellectual: `American ${ALL_SENSES} (a dropped /t/)`, juvenile: `American ${ALL_SENSES} (/əl/ and /aɪl/)`,
  last: 'CMUdict\'s second form drops the final /t/ in fast speech', narrative: `American ${ALL_SENSES} (/æ/ and /e/)`,
  opposite: `${ALL_SENSES} (/z/ and /s/)`,
  overseas: 'the dictionaries stress -seas in the adjective and the adverb; the first stress is the shift before a noun', premier: 'British and American differ for every sense; American varies in its first vowel',
  resort: `American ${ALL_SENSES}; the /s/ form is another word, re-sort`, sanction: 'Britfone\'s first form drops the /k/ of fast speech',
  today: `${ALL_SENSES} (/tə/ and /tu/)`, walk: `American ${ALL_SENSES} (/ɔː/ and /ɑː/)`,
  watch: `American ${ALL_SENSES} (/ɑː/ and /ɔː/)`, white: `American ${ALL_SENSES} (/w/ and /hw/)`,
  yearly: `British ${ALL_SENSES} (/ɪə/ and /ɜː/)`,
};

// A word is a heteronym when its dictionaries give it several forms; a card listing several of
// its parts of speech must then be read by sense (the table above) or its forms shown to serve
// every sense (associate "noun, verb" with the verb's /-eɪt/ is found here, not by a hand list).
test('english: a card with several parts of speech of a word the dictionaries give several forms is read by sense', () => {
  const bad = new Set();
  for (const e of entries) {
    const word = spoken(e.word);
    const parts = (e.pos ?? '').split(', ').filter((p) => CONTENT_POS.has(p));
    if (parts.length > 1 && sources.words[word] && !HETERONYMS[word] && !SAME_SOUND[word]) bad.add(`${e.word} (${e.group}, ${e.pos})`);
  }
  const unneeded = Object.keys(SAME_SOUND).filter((word) => !(cardsOf.get(word) ?? [])
    .some((e) => (e.pos ?? '').split(', ').filter((p) => CONTENT_POS.has(p)).length > 1));
  assert.deepEqual([...bad, ...unneeded.map((w) => `${w}: not needed`)], []);
});

// What each CEFR level and TOEIC band taught in the lists before (`taught-before.json`: level or
// band -> word -> parts of speech) it still teaches, unless the sense is a source slip or a recorded
// drop (`content/dropped-senses.json`: "group|word|pos" -> why).
const before = read('test/taught-before.json');
const dropped = read('content/dropped-senses.json');
const taughtBy = (group, word, pos) => (cardsOf.get(word) ?? [])
  .some((e) => String(e.group) === group && (e.pos ?? '').split(', ').includes(pos));

test('english: each CEFR level and TOEIC band teaches what it taught before, unless a recorded slip says why', () => {
  const lost = [];
  for (const [group, words] of Object.entries(before)) {
    for (const [word, parts] of Object.entries(words)) {
      for (const pos of parts) {
        const slip = slipped.has(`${group}|${word}|${pos}`) || dropped[`${group}|${word}|${pos}`];
        if (!slip && !taughtBy(group, word, pos)) lost.push(`${word} (${pos}, ${group})`);
      }
    }
  }
  assert.deepEqual(lost, []);
  const unneeded = Object.entries(dropped).filter(([key, why]) => !why || taughtBy(...key.split('|')));
  assert.deepEqual(unneeded.map(([key]) => key), [], 'a recorded drop without a reason, or taught after all');
});

// Headwords the sources spell alike but for case are two words (may and the month May, the title
// Miss and the verb miss): a card lists the parts of speech of the one it spells, never both.
test('english: no card merges two source headwords', () => {
  const merged = [];
  for (const e of entries) {
    const spellings = sources.headwords[spoken(e.word)];
    if (!spellings) continue;
    const own = spellings[e.word.replace(/\s*\([^)]*\)/g, '').trim()] ?? [];
    const others = (e.pos ?? '').split(', ').filter((pos) => !own.includes(pos));
    if (others.length) merged.push(`${e.word} (${e.group}, ${e.pos})`);
  }
  assert.ok(Object.keys(sources.headwords).length >= 2);
  assert.deepEqual(merged, []);
});

// A sense label ("close (adj)") names a card apart from the deck's other sense of the word; a sense
// alone in its deck goes by its word.
test('english: a sense label stands only beside another sense of its word in the same deck', () => {
  const alone = entries.filter((e) => /\((adj|adv|n|v)\)$/.test(e.word))
    .filter((e) => !(cardsOf.get(spoken(e.word)) ?? []).some((x) => x !== e && x.group === e.group))
    .map((e) => `${e.group}|${e.word}`);
  assert.deepEqual(alone, []);
});

// A band teaches its words as the workplace uses them, in every sense a learner meets by B1: each
// part of speech the CEFR rows give a band's word at A1, A2 or B1 stands on a card of that band.
test('english: a TOEIC band teaches every part of speech the sources give its words up to B1', () => {
  const early = new Map();
  for (const [key, parts] of Object.entries(sources.toeic_levels)) {
    const [level, word] = key.split('|');
    if (!['a1', 'a2', 'b1'].includes(level)) continue;
    const kept = parts.filter((pos) => !slipped.has(`${level}|${word}|${pos}`));
    early.set(word, [...new Set([...(early.get(word) ?? []), ...kept])]);
  }
  assert.ok(early.size > 2000);
  const missing = [];
  for (const e of entries.filter((x) => typeof x.group === 'number' && !/\)$/.test(x.word))) {
    // Headwords spelt alike but for case are two words: the pronoun it is not IT, the noun.
    const spellings = sources.headwords[spoken(e.word)];
    const parts = (early.get(spoken(e.word)) ?? []).filter((pos) => !spellings || (spellings[e.word] ?? []).includes(pos));
    for (const pos of parts) {
      if (!teaching(spoken(e.word), pos).some((x) => x.group === e.group)) missing.push(`${e.word} (${pos}, ${e.group})`);
    }
  }
  assert.deepEqual(missing, []);
});

// A TOEIC card of a CEFR word meets the learner with the word's first sense too: the parts of speech
// the sources give the word at its lowest CEFR level are taught in the band (TOEIC quiet is the
// adjective before the noun), on that card or on a sense card beside it.
test('english: a TOEIC band teaches the parts of speech of its words\' lowest CEFR level', () => {
  const lowest = new Map();
  for (const [key, parts] of Object.entries(sources.levels)) {
    const [level, word] = key.split('|');
    if (!lowest.has(word)) lowest.set(word, parts.filter((pos) => !slipped.has(`${level}|${word}|${pos}`)));
  }
  const missing = new Set();
  for (const e of entries.filter((x) => typeof x.group === 'number' && !/\)$/.test(x.word))) {
    for (const pos of (lowest.get(spoken(e.word)) ?? []).filter((p) => CONTENT_POS.has(p))) {
      if (!teaching(spoken(e.word), pos).some((x) => x.group === e.group)) missing.add(`${e.word} (${pos}, ${e.group})`);
    }
  }
  assert.deepEqual([...missing], []);
});
